# Run by `cmake --install` (see CMakeLists.txt): writes the launcher, the
# desktop file and the manual with the absolute paths of this install.
foreach(name BINDIR PROGRAM PICTURE_DIR DATADIR MANDIR)
  if(IS_ABSOLUTE "${LUKOMORYE_${name}}")
    set(${name} "${LUKOMORYE_${name}}")
  else()
    set(${name} "${CMAKE_INSTALL_PREFIX}/${LUKOMORYE_${name}}")
  endif()
endforeach()
set(LAUNCHER "${BINDIR}/lukomorye")

# A folder of its own, since installs into several prefixes may run at once.
string(RANDOM LENGTH 12 token)
set(work "${LUKOMORYE_WORK_DIR}/install-${token}")
configure_file("${LUKOMORYE_SOURCE_DIR}/lukomorye.in" "${work}/lukomorye" @ONLY)
configure_file("${LUKOMORYE_SOURCE_DIR}/lukomorye.desktop.in"
  "${work}/${LUKOMORYE_APP_ID}.desktop" @ONLY)
configure_file("${LUKOMORYE_SOURCE_DIR}/lukomorye.1.in" "${work}/lukomorye.1" @ONLY)
execute_process(COMMAND "${LUKOMORYE_GZIP}" -9n "${work}/lukomorye.1" COMMAND_ERROR_IS_FATAL ANY)

file(INSTALL "${work}/lukomorye" DESTINATION "${BINDIR}"
  TYPE PROGRAM)
file(INSTALL "${work}/${LUKOMORYE_APP_ID}.desktop"
  DESTINATION "${DATADIR}/applications" TYPE FILE)
file(INSTALL "${work}/lukomorye.1.gz"
  DESTINATION "${MANDIR}/man1" TYPE FILE)
file(REMOVE_RECURSE "${work}")
