# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The Windows binary package, tambrix-VERSION-win64.zip: the DLL, its
# import library and .def file, the static library, the header, the CMake
# package, the .pc file, the manual pages, and LICENSE, NEWS and the README
# (a Windows user has no other place to read them).  The windows preset
# asks for it.
if(NOT BUILD_SHARED_LIBS OR NOT TAMBRIX_ALSO_STATIC OR NOT TAMBRIX_INSTALL)
  message(FATAL_ERROR "The Windows package needs BUILD_SHARED_LIBS=ON and "
    "TAMBRIX_ALSO_STATIC=ON: run cmake --workflow --preset windows")
endif()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(cmake/packaging/common.cmake)
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_FILE_NAME tambrix-${PROJECT_VERSION}-win64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/cpack_folder_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/cpack_finish.cmake)
set(CPACK_SOURCE_GENERATOR ZIP)
include(CPack)
