# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
include(CMakePackageConfigHelpers)

set(TAMBRIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tambrix)

# One export set for each library file, so that either, installed alone,
# serves find_package: a distribution may ship the static library in a
# package of its own, or not at all.
install(TARGETS tambrix EXPORT tambrixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
    NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(EXPORT tambrixTargets
  NAMESPACE tambrix::
  DESTINATION ${TAMBRIX_CMAKE_DIR}
  COMPONENT Development)
if(TARGET tambrix_static)
  install(TARGETS tambrix_static EXPORT tambrixStaticTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
  install(EXPORT tambrixStaticTargets
    NAMESPACE tambrix::
    DESTINATION ${TAMBRIX_CMAKE_DIR}
    COMPONENT Development)
endif()
install(DIRECTORY include/tambrix
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)

# The config reads each export set whose library file is installed.
get_target_property(TAMBRIX_LIBRARY_FILE tambrix TYPE)
if(TAMBRIX_LIBRARY_FILE STREQUAL "SHARED_LIBRARY" AND WIN32)
  set(TAMBRIX_LIBRARY_FILE
    ${CMAKE_INSTALL_BINDIR}/libtambrix-${PROJECT_VERSION_MAJOR}${CMAKE_SHARED_LIBRARY_SUFFIX})
elseif(TAMBRIX_LIBRARY_FILE STREQUAL "SHARED_LIBRARY")
  set(TAMBRIX_LIBRARY_FILE
    ${CMAKE_INSTALL_LIBDIR}/${CMAKE_SHARED_LIBRARY_PREFIX}tambrix${CMAKE_SHARED_LIBRARY_SUFFIX}.${PROJECT_VERSION})
else()
  set(TAMBRIX_LIBRARY_FILE
    ${CMAKE_INSTALL_LIBDIR}/${CMAKE_STATIC_LIBRARY_PREFIX}tambrix${CMAKE_STATIC_LIBRARY_SUFFIX})
endif()
set(TAMBRIX_STATIC_FILE
  ${CMAKE_INSTALL_LIBDIR}/${CMAKE_STATIC_LIBRARY_PREFIX}tambrix${CMAKE_STATIC_LIBRARY_SUFFIX})
configure_package_config_file(cmake/tambrixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tambrixConfig.cmake
  INSTALL_DESTINATION ${TAMBRIX_CMAKE_DIR}
  PATH_VARS TAMBRIX_LIBRARY_FILE TAMBRIX_STATIC_FILE)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tambrixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/tambrixConfig.cmake
    ${PROJECT_BINARY_DIR}/tambrixConfigVersion.cmake
  DESTINATION ${TAMBRIX_CMAKE_DIR}
  COMPONENT Development)

# Under /usr the .pc file names the system folders plainly, so that
# pkg-config leaves them out of the flags it prints.  Anywhere else it finds
# the prefix from its own place, so the installed tree can be moved (or
# installed with --prefix) without editing it.  A build configured for /usr
# writes the first now: so every package made for /usr holds the same
# file, whatever staging folder CPack uses.  Other builds decide when
# installing, where --prefix is known.
file(RELATIVE_PATH TAMBRIX_PC_RELATIVE /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" TAMBRIX_PC_RELATIVE "${TAMBRIX_PC_RELATIVE}")
set(TAMBRIX_PC_RELATIVE "\${pcfiledir}/${TAMBRIX_PC_RELATIVE}")
cmake_path(APPEND TAMBRIX_PC_LIBDIR "\${prefix}" "${CMAKE_INSTALL_LIBDIR}")
cmake_path(APPEND TAMBRIX_PC_INCLUDEDIR "\${prefix}" "${CMAKE_INSTALL_INCLUDEDIR}")
# pkg-config splits a value at spaces unless escaped, as it escapes its own
# ${pcfiledir}: an absolute folder written in is escaped the same way.
string(REPLACE " " "\\ " TAMBRIX_PC_LIBDIR "${TAMBRIX_PC_LIBDIR}")
string(REPLACE " " "\\ " TAMBRIX_PC_INCLUDEDIR "${TAMBRIX_PC_INCLUDEDIR}")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(TAMBRIX_PC_PREFIX /usr)
  configure_file(cmake/tambrix.pc.in ${PROJECT_BINARY_DIR}/tambrix.pc @ONLY)
else()
  set(TAMBRIX_PC_PREFIX @TAMBRIX_PC_PREFIX@)
  configure_file(cmake/tambrix.pc.in ${PROJECT_BINARY_DIR}/tambrix.pc.in @ONLY)
  install(CODE "
    set(TAMBRIX_PC_PREFIX [[${TAMBRIX_PC_RELATIVE}]])
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(TAMBRIX_PC_PREFIX /usr)
    elseif(IS_ABSOLUTE [[${CMAKE_INSTALL_LIBDIR}]])
      string(REPLACE \" \" \"\\\\ \" TAMBRIX_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    endif()
    configure_file([[${PROJECT_BINARY_DIR}/tambrix.pc.in]]
      [[${PROJECT_BINARY_DIR}/tambrix.pc]] @ONLY)"
    COMPONENT Development)
endif()
install(FILES ${PROJECT_BINARY_DIR}/tambrix.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Development)

# For MSVC users of the DLL, which MinGW's import library does not serve:
# the exports as a module-definition file, beside the import library.
if(WIN32 AND BUILD_SHARED_LIBS)
  set(TAMBRIX_DLL_NAME libtambrix-${PROJECT_VERSION_MAJOR}.dll)
  configure_file(cmake/tambrix.def.in ${PROJECT_BINARY_DIR}/tambrix.def @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/tambrix.def
    DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
endif()

# Manual pages, gzip-compressed if asked (as Debian packages have them).
# One page describes both string functions; the other name is a link.
set(TAMBRIX_MAN_PAGES TAMBRIX_memcmp.3 TAMBRIX_strcasecmp.3)
set(man_dir ${PROJECT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${man_dir})
set(man_files "")
set(suffix "")
if(TAMBRIX_GZIP_MAN)
  find_program(TAMBRIX_GZIP gzip REQUIRED)
  set(suffix .gz)
  foreach(page IN LISTS TAMBRIX_MAN_PAGES)
    add_custom_command(OUTPUT ${man_dir}/${page}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/${page}
              ${man_dir}/${page}
      COMMAND ${TAMBRIX_GZIP} -9nf ${man_dir}/${page}
      DEPENDS man/${page} VERBATIM)
    list(APPEND man_files ${man_dir}/${page}.gz)
  endforeach()
  add_custom_target(tambrix_man ALL DEPENDS ${man_files})
else()
  list(TRANSFORM TAMBRIX_MAN_PAGES PREPEND ${PROJECT_SOURCE_DIR}/man/
    OUTPUT_VARIABLE man_files)
endif()
if(WIN32)
  # Windows has no symbolic links to speak of: a roff request names the page.
  file(WRITE ${man_dir}/TAMBRIX_strncasecmp.3 ".so man3/TAMBRIX_strcasecmp.3\n")
else()
  file(CREATE_LINK TAMBRIX_strcasecmp.3${suffix}
    ${man_dir}/TAMBRIX_strncasecmp.3${suffix} SYMBOLIC)
endif()
install(FILES ${man_files} ${man_dir}/TAMBRIX_strncasecmp.3${suffix}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
  COMPONENT Development)

# The license and the release notes, with the other documentation, unless
# TAMBRIX_INSTALL_DOCS is off (a distribution may place its own).  In the
# RPM layout, the license goes to the runtime package's %license folder and
# the notes are its %doc.  The Debian packages carry the license as their
# copyright file and the notes as their changelog instead.  In a parent
# project, CMAKE_INSTALL_DOCDIR is the parent's folder, where tambrix's
# LICENSE would pass for the parent's: here it names tambrix's own.
if(NOT PROJECT_IS_TOP_LEVEL)
  set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tambrix)
endif()
if(TAMBRIX_INSTALL_DOCS AND TAMBRIX_RPM_LAYOUT)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/licenses/tambrix
    COMPONENT Runtime)
  install(FILES NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)
elseif(TAMBRIX_INSTALL_DOCS)
  install(FILES LICENSE NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT Documentation)
endif()
