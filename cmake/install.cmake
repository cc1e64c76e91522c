include(CMakePackageConfigHelpers)

set(TAMBRIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tambrix)

install(TARGETS tambrix EXPORT tambrixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
    NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(DIRECTORY include/tambrix
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)

install(EXPORT tambrixTargets
  NAMESPACE tambrix::
  DESTINATION ${TAMBRIX_CMAKE_DIR}
  COMPONENT Development)
configure_package_config_file(cmake/tambrixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tambrixConfig.cmake
  INSTALL_DESTINATION ${TAMBRIX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tambrixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/tambrixConfig.cmake
    ${PROJECT_BINARY_DIR}/tambrixConfigVersion.cmake
  DESTINATION ${TAMBRIX_CMAKE_DIR}
  COMPONENT Development)

# The prefix is found from the .pc file's own place, so the installed tree
# can be moved (or installed with --prefix) without editing it.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(TAMBRIX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH TAMBRIX_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" TAMBRIX_PC_PREFIX "${TAMBRIX_PC_PREFIX}")
  set(TAMBRIX_PC_PREFIX "\${pcfiledir}/${TAMBRIX_PC_PREFIX}")
endif()
cmake_path(APPEND TAMBRIX_PC_LIBDIR "\${prefix}" "${CMAKE_INSTALL_LIBDIR}")
cmake_path(APPEND TAMBRIX_PC_INCLUDEDIR "\${prefix}" "${CMAKE_INSTALL_INCLUDEDIR}")
configure_file(cmake/tambrix.pc.in ${PROJECT_BINARY_DIR}/tambrix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tambrix.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Development)

install(FILES man/TAMBRIX_memcmp.3 man/TAMBRIX_strcasecmp.3
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
  COMPONENT Development)
# One page describes both string functions.
install(CODE "
  file(CREATE_LINK TAMBRIX_strcasecmp.3
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man3/TAMBRIX_strncasecmp.3\"
    SYMBOLIC)"
  COMPONENT Development)
