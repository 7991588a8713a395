# The include rules of the layers (cmake/layer_rules.cmake) on small trees:
# a tree that keeps every rule passes, and each forbidden include, put into
# that tree alone, fails the check with its file, its include and the
# reason.
# Usage: cmake -DRULES=.../layer_rules.cmake -DWORK=<scratch dir> -P layer_rules_test.cmake

# A tree shaped like the program's: each entry is a file and what it
# includes, separated by "|".
set(sound_tree
  "data/text.h|<string>"
  "screen/primitives.h|\"platform/platform.h\"|\"screen/screen_state.h\""
  "session/session_state.h|\"screen/screen_state.h\"|\"flaws/flaw_state.h\""
  "session/screen_loop.cpp|\"session/screen_loop.h\"|\"screen/primitives.h\""
  "catalogue/positions.h|\"data/text.h\""
  "editor/line_editor.cpp|\"flaws/cliche_table.h\"|\"session/session_state.h\""
  "flaws/cliche_table.cpp|\"flaws/cliche_table.h\"|\"catalogue/positions.h\""
  "flaws/flaw_screen.h|\"session/screen_id.h\""
  "flaws/flaw_keys.cpp|\"flaws/flaw_screen.h\"|\"sheet/schema_print.h\"|\"editor/line_editor.h\""
  "sheet/sheet_view.cpp|\"sheet/sheet_view.h\"|\"sheet/schema_print.h\"|\"flaws/cliche_table.h\""
  "sheet/schema_print.cpp|\"sheet/schema_drawing.h\"|\"sheet/bmp_writer.h\""
  "sheet/schema_drawing.cpp|\"sheet/print_progress.h\"|\"sheet/sheet_cells.h\""
  "types/types_pages.cpp|\"types/watermarks.h\"|\"catalogue/stamp_pictures.h\""
  "shell/program_routes.cpp|\"sheet/sheet_view.h\"|\"flaws/flaw_screen.h\"|\"search/search_screen.h\""
  "shell/start_screen.cpp|\"shell/start_screen.h\"|\"shell/settings.h\"|\"catalogue/stamp_pictures.h\""
  "shell/main.cpp|\"platform/sdl/sdl_platform.h\""
)

# Each case: the file, the include it gets, and the reason the check gives.
set(cases
  "screen/keys.cpp"          "\"session/session_state.h\""   "the screen primitives draw on the screen state"
  "screen/window.cpp"        "\"flaws/flaw_record.h\""       "the screen primitives draw on the screen state"
  "flaws/flaw_screen.cpp"    "\"sheet/sheet_view.h\""        "include the sheet view"
  "flaws/flaw_keys.cpp"      "\"sheet/sheet_view.h\""        "include the sheet view"
  "sheet/sheet_view.cpp"     "\"flaws/flaw_screen.h\""       "include the cliché flaws"
  "types/types_pages.cpp"    "\"composite/composite_screen.h\"" "include the composite clichés"
  "session/screen_loop.cpp"  "\"search/search_screen.h\""    "include the search screen"
  "flaws/cliche_table.cpp"   "\"types/types_pages.h\""       "include the type pages"
  "shell/start_screen.cpp"   "\"sheet/sheet_view.h\""        "include the sheet view"
  "catalogue/positions.h"    "\"shell/settings.h\""          "shell/ is the top of the program"
  "editor/line_editor.cpp"   "\"shell/main_loop.h\""         "shell/ is the top of the program"
  "sheet/schema_drawing.cpp" "\"sheet/schema_print.h\""      "never the other way round"
  "sheet/bmp_writer.cpp"     "\"sheet/schema_print.h\""      "never the other way round"
  "data/text.h"              "\"session/session_state.h\""   "the data layer stands below the core"
  "info/hints.cpp"           "<SDL2/SDL.h>"                  "the core knows no SDL"
)

function(write_tree root)
  file(REMOVE_RECURSE "${root}")
  foreach(entry IN LISTS sound_tree)
    string(REPLACE "|" ";" parts "${entry}")
    list(POP_FRONT parts path)
    set(content "")
    foreach(header IN LISTS parts)
      string(APPEND content "#include ${header}\n")
    endforeach()
    file(WRITE "${root}/${path}" "${content}")
  endforeach()
endfunction()

function(run_rules root result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${RULES}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")

write_tree("${WORK}/sound")
run_rules("${WORK}/sound" rc out)
if(NOT rc EQUAL 0)
  string(APPEND failures "the sound tree fails the check:\n${out}\n")
endif()

list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET cases ${i} path)
  list(GET cases ${j} header)
  list(GET cases ${k} reason)
  set(root "${WORK}/case${i}")
  write_tree("${root}")
  file(APPEND "${root}/${path}" "#include ${header}\n")
  run_rules("${root}" rc out)
  if(rc EQUAL 0)
    string(APPEND failures "${path} including ${header} passes the check\n")
  else()
    string(FIND "${out}" "${path}: #include ${header} (" at)
    string(FIND "${out}" "${reason}" said)
    if(at EQUAL -1 OR said EQUAL -1)
      string(APPEND failures "${path} including ${header}: expected \"${reason}\", got:\n${out}\n")
    endif()
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "layer rules:\n${failures}")
endif()
