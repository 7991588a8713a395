# Run by cmake --install: writes the desktop entry with the full name of the
# installed program, which is known only now (the prefix may be given to
# cmake --install). A launcher's PATH often lacks ~/.local/bin, so the entry
# does not rely on it.
# Set before: SKV_BINDIR (CMAKE_INSTALL_BINDIR), SKV_DESKTOP_IN, SKV_DESKTOP_OUT.
set(bindir "${SKV_BINDIR}")
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
set(SKV_EXEC "${bindir}/skivora")
# The Exec key quotes a name with blanks; characters that would need
# escaping inside the quotes are left to the PATH instead.
string(FIND "${SKV_EXEC}" " " blank)
if(SKV_EXEC MATCHES "[\"`$%\\\\]")
  set(SKV_EXEC skivora)
elseif(NOT blank EQUAL -1)
  set(SKV_EXEC "\"${SKV_EXEC}\"")
endif()
configure_file("${SKV_DESKTOP_IN}" "${SKV_DESKTOP_OUT}" @ONLY)
