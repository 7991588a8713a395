# The layers of the program, checked on every build.
#
# At configure time: neither the data layer nor the core links SDL, however
# deep in their dependencies it would come in.
# At build time (target check_layers, part of ALL): no source includes a
# header of a layer above its own (cmake/layer_rules.cmake), and the headless
# runner, which links the core without a backend that needs SDL, has no SDL
# library among the libraries it loads.

function(skv_link_closure target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(TARGET ${current})
      get_target_property(aliased ${current} ALIASED_TARGET)
      if(aliased)
        list(APPEND queue ${aliased})
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libs ${current} ${property})
        if(libs)
          list(APPEND queue ${libs})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

foreach(layer skivora_fs skivora_data skivora_core skivora_headless skivora_tools)
  skv_link_closure(${layer} closure)
  foreach(lib IN LISTS closure)
    if(lib MATCHES "SDL")
      message(FATAL_ERROR "layer check: ${layer} links ${lib}; only the SDL backend (skivora_sdl) may")
    endif()
  endforeach()
endforeach()
skv_link_closure(skivora_data closure)
foreach(lib IN LISTS closure)
  if(lib MATCHES "^skivora_" AND NOT lib MATCHES "^skivora_(data|fs)$")
    message(FATAL_ERROR "layer check: the data layer links ${lib}; it must stand on the file-system module alone")
  endif()
endforeach()

add_custom_target(check_layers ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/layer_rules.cmake
  COMMENT "Checking the include rules of the layers"
  VERBATIM)

find_program(SKV_OBJDUMP NAMES objdump)
if(SKV_OBJDUMP)
  add_custom_command(TARGET skivora-play POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:skivora-play> -DOBJDUMP=${SKV_OBJDUMP}
      -DFORBIDDEN=SDL -P ${PROJECT_SOURCE_DIR}/cmake/check_no_library.cmake
    VERBATIM)
endif()
