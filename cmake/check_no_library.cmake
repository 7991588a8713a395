# Fails when BINARY loads a shared library whose name contains FORBIDDEN.
# Usage: cmake -DBINARY=... -DOBJDUMP=... -DFORBIDDEN=SDL -P check_no_library.cmake
execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "layer check: cannot read the libraries of ${BINARY}")
endif()
string(REGEX MATCHALL "NEEDED[ \t]+[^\n]*" needed "${dump}")
foreach(line IN LISTS needed)
  if(line MATCHES "${FORBIDDEN}")
    message(FATAL_ERROR "layer check: ${BINARY} loads ${line}; the core it is made of must not link ${FORBIDDEN}")
  endif()
endforeach()
