# Run by the install: writes the desktop entry with the installed program's
# absolute path. In: DORVANE_BINDIR (GNUInstallDirs' bin directory),
# DORVANE_ENTRY_IN, DORVANE_ENTRY, and the install's CMAKE_INSTALL_PREFIX.
if(IS_ABSOLUTE "${DORVANE_BINDIR}")
  set(DORVANE_EXEC "${DORVANE_BINDIR}/dorvane")
else()
  set(DORVANE_EXEC "${CMAKE_INSTALL_PREFIX}/${DORVANE_BINDIR}/dorvane")
endif()
# A path with a character that the entry's Exec key reserves is quoted,
# with ", `, $ and \ escaped inside the quotes; then every backslash is
# doubled, as in any string value of the entry.
if(DORVANE_EXEC MATCHES "[ \t\n\"'\\<>~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" DORVANE_EXEC "${DORVANE_EXEC}")
  string(REPLACE "\\" "\\\\" DORVANE_EXEC "${DORVANE_EXEC}")
  set(DORVANE_EXEC "\"${DORVANE_EXEC}\"")
endif()
configure_file("${DORVANE_ENTRY_IN}" "${DORVANE_ENTRY}" @ONLY)
