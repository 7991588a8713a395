# The include rules of the layers. Each rule names the directories it covers
# and the headers their sources may not include; a broken rule fails the
# build with the file and line.
# Usage: cmake -DSOURCE_DIR=... -P layer_rules.cmake

# SDL headers, in every spelling.
set(sdl "^[<\"](SDL2?/)?SDL[_a-z0-9]*\\.h[>\"]")

# The system's file interface: only the file-system module calls it.
set(posix_files "^<(fcntl|unistd|sys/(mman|stat|types))\\.h>")

set(rules
  # directory glob            | forbidden include (regex)                       | why
  "data/*"                    "^\"(shell|screen|search|flaws|sheet|composite|types|platform/(sdl|headless)|tools)/|^\"platform/[a-z_]+\\.h\"" "the data layer stands below the core"
  "data/*"                    "${sdl}"                                          "the data layer knows no SDL"
  "data/*"                    "${posix_files}"                                  "file calls go through platform/fs/"
  "platform/fs/*"             "^\"(data|shell|screen|search|flaws|sheet|composite|types|tools)/|^\"platform/(sdl|headless)/" "the file-system module is the bottom layer"
  "shell/*"                   "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the core knows no SDL, no backend and no tool"
  "shell/*"                   "${posix_files}"                                  "file calls go through platform/fs/"
  "screen/*"                  "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the core knows no SDL, no backend and no tool"
  "screen/*"                  "${posix_files}"                                  "file calls go through platform/fs/"
  "search/*"                  "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the core knows no SDL, no backend and no tool"
  "search/*"                  "${posix_files}"                                  "file calls go through platform/fs/"
  "flaws/*"                   "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the core knows no SDL, no backend and no tool"
  "flaws/*"                   "${posix_files}"                                  "file calls go through platform/fs/"
  "sheet/*"                   "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the core knows no SDL, no backend and no tool"
  "sheet/*"                   "${posix_files}"                                  "file calls go through platform/fs/"
  "composite/*"               "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the core knows no SDL, no backend and no tool"
  "composite/*"               "${posix_files}"                                  "file calls go through platform/fs/"
  "types/*"                   "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the core knows no SDL, no backend and no tool"
  "types/*"                   "${posix_files}"                                  "file calls go through platform/fs/"
  "platform/*.[ch]*"          "${sdl}|^\"(platform/(sdl|headless)|tools)/"      "the platform interface knows no SDL and no backend"
  "platform/headless/*"       "${sdl}|^\"(screen|platform/sdl)/"                "the headless backend implements the platform interface only"
  "platform/sdl/*"            "^\"(screen|platform/headless|tools)/"            "the SDL backend implements the platform interface only"
  "tools/compiler/*"          "${sdl}|^\"(shell|screen|search|flaws|sheet|composite|types|platform/(sdl|headless))/" "the compiler reads and writes the data format only"
)

set(failures "")
list(LENGTH rules count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET rules ${i} pattern)
  list(GET rules ${j} forbidden)
  list(GET rules ${k} why)
  if(pattern MATCHES "/\\*$")
    string(REGEX REPLACE "\\*$" "" dir "${pattern}")
    file(GLOB_RECURSE files "${SOURCE_DIR}/${dir}*.cpp" "${SOURCE_DIR}/${dir}*.h")
  else()
    file(GLOB files "${SOURCE_DIR}/${pattern}")
  endif()
  # A main.cpp is a program's entry, not part of its directory's library:
  # the program's main picks its backend.
  list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" header "${line}")
      if(header MATCHES "${forbidden}")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(APPEND failures "  ${shown}: #include ${header} (${why})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "layer check: includes across the layers:\n${failures}")
endif()
