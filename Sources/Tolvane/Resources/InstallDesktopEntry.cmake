# Run at install time: writes tolvane.desktop with Exec naming the installed program by its full
# path, quoted the way desktop entries quote arguments, so a prefix with spaces, quotes or '%'
# still names it (KWin compares that path with the program's own before granting interfaces).
# Needs TOLVANE_EXECUTABLE, TOLVANE_ENTRY_TEMPLATE, TOLVANE_ENTRY_OUTPUT and TOLVANE_ENTRY_DESTINATION.
set(exec_field "${TOLVANE_EXECUTABLE}")
string(REPLACE "%" "%%" exec_field "${exec_field}")
if(exec_field MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  # Inside double quotes '"', '`', '$' and '\' take a backslash; then the entry's own string
  # escaping doubles every backslash.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec_field "${exec_field}")
  string(REPLACE "\\" "\\\\" exec_field "${exec_field}")
  set(exec_field "\"${exec_field}\"")
endif()
set(TOLVANE_EXEC_FIELD "${exec_field}")
configure_file("${TOLVANE_ENTRY_TEMPLATE}" "${TOLVANE_ENTRY_OUTPUT}" @ONLY)
file(INSTALL "${TOLVANE_ENTRY_OUTPUT}" DESTINATION "${TOLVANE_ENTRY_DESTINATION}")
