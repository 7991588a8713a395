# The include rules of the layers. Each rule names the files it covers (a
# regular expression on the path from the source directory), the files among
# them it leaves out, and the headers they may not include; a broken rule
# fails the build with the file and line.
# Usage: cmake -DSOURCE_DIR=... -P layer_rules.cmake

# The rules keep their empty "except" fields.
cmake_policy(SET CMP0007 NEW)

# SDL headers, in every spelling.
set(sdl "^[<\"](SDL2?/)?SDL[_a-z0-9]*\\.h[>\"]")

# The system's file interface: only the file-system module calls it.
set(posix_files "^<(fcntl|unistd|sys/(mman|stat|types))\\.h>")

# The directories of the core, from the screen primitives up to the top of
# the program. shell/ is the top: start-up, the dispatcher and the route
# table that names every screen, the main loop and start screen, the
# settings file, the command line.
set(core "screen|session|catalogue|info|editor|search|flaws|sheet|composite|types|shell")
set(below_shell "screen|session|catalogue|info|editor|search|flaws|sheet|composite|types")
set(above_screen "session|catalogue|info|editor|search|flaws|sheet|composite|types|shell")

# The screens, each with its own files and the headers that are its door.
# Only its own files and the dispatcher include a screen (the start screen,
# the main loop in shell/, includes none either): a screen hands over to
# another by returning it to the dispatcher, and what two screens share
# lives below both of them.
set(screens
  # name                 own files (regex)                          its headers (regex)
  "the search screen"    "^search/search_screen\\."                 "search/search_screen\\.h"
  "the cliché flaws"     "^flaws/(flaw_screen|flaw_screen_parts|flaw_keys|frame_oval_screen|frame_oval_keys)\\." "flaws/(flaw_screen|flaw_screen_parts)\\.h"
  "the sheet views"      "^sheet/(sheet_view|bicoloured_sheet_view)\\." "sheet/(sheet_view|bicoloured_sheet_view)\\.h"
  "the composite clichés" "^composite/composite_screen\\."          "composite/composite_screen\\.h"
  "the type pages"       "^types/(types_pages|watermarks)\\."       "types/(types_pages|watermarks)\\.h"
)

set(rules
  # files (regex)            | except (regex) | forbidden include (regex)                       | why
  "^data/"                    ""  "^\"(${core}|platform/(sdl|headless)|tools)/|^\"platform/[a-z_]+\\.h\"" "the data layer stands below the core"
  "^data/"                    ""  "${sdl}"                                          "the data layer knows no SDL"
  "^data/"                    ""  "${posix_files}"                                  "file calls go through platform/fs/"
  "^platform/fs/"             ""  "^\"(data|${core}|tools)/|^\"platform/(sdl|headless)/" "the file-system module is the bottom layer"
  "^(${core})/"               ""  "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the core knows no SDL, no backend and no tool"
  "^(${core})/"               ""  "${posix_files}"                                  "file calls go through platform/fs/"
  "^(${below_shell})/"        ""  "^\"shell/"                                       "shell/ is the top of the program: nothing below it includes it"
  "^screen/"                  ""  "^\"(${above_screen})/"                            "the screen primitives draw on the screen state, never on the session or a subsystem"
  "^sheet/(schema_drawing|bmp_writer)\\." "" "^\"sheet/schema_print\\.h\""     "the print calls the page drawing and the picture writer, never the other way round"
  "^platform/[^/]+$"          ""  "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the platform interface knows no SDL and no backend"
  "^platform/headless/"       ""  "${sdl}|^\"(screen|platform/sdl)/"                "the headless backend implements the platform interface only"
  "^platform/sdl/"            ""  "^\"(screen|platform/headless|tools)/"            "the SDL backend implements the platform interface only"
  "^tools/compiler/"          ""  "${sdl}|^\"(${core}|platform/(sdl|headless))/"    "the compiler reads and writes the data format only"
)

list(LENGTH screens screen_fields)
math(EXPR last_screen "${screen_fields} - 1")
foreach(i RANGE 0 ${last_screen} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET screens ${i} name)
  list(GET screens ${j} own)
  list(GET screens ${k} headers)
  list(APPEND rules "^(${below_shell})/|^shell/(start_screen|main_loop)\\." "${own}" "^\"${headers}\""
       "only the dispatcher in shell/ and the screen's own files include ${name}")
endforeach()

# Every .cpp and .h of the layers, as paths from the source directory (the
# tests, benchmarks and fuzz targets are not a layer).
string(REPLACE "|" ";" core_dirs "${core}")
set(globs)
foreach(dir IN ITEMS data platform tools ${core_dirs})
  list(APPEND globs "${SOURCE_DIR}/${dir}/*.cpp" "${SOURCE_DIR}/${dir}/*.h")
endforeach()
file(GLOB_RECURSE all_files RELATIVE "${SOURCE_DIR}" ${globs})
# A main.cpp is a program's entry, not part of its directory's library:
# the program's main picks its backend.
list(FILTER all_files EXCLUDE REGEX "/main\\.cpp$")

set(failures "")
list(LENGTH rules count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 4)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  math(EXPR l "${i} + 3")
  list(GET rules ${i} covered)
  list(GET rules ${j} except)
  list(GET rules ${k} forbidden)
  list(GET rules ${l} why)
  set(files ${all_files})
  list(FILTER files INCLUDE REGEX "${covered}")
  if(except)
    list(FILTER files EXCLUDE REGEX "${except}")
  endif()
  foreach(file IN LISTS files)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" header "${line}")
      if(header MATCHES "${forbidden}")
        string(APPEND failures "  ${file}: #include ${header} (${why})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "layer check: includes across the layers:\n${failures}")
endif()
