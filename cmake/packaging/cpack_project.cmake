# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Read by cpack for each generator: the packages' time stamps are the
# source's, and each generator's tree (see cmake/packaging/packages.cmake).
if(CPACK_TAMBRIX_SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TAMBRIX_SOURCE_DATE_EPOCH}")
endif()
# A zip file's times are local times: they are UTC's, whatever TZ says.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(ENV{TZ} UTC0)
endif()

# The RPMs come from the tree configured for RPM's layout.
if(CPACK_GENERATOR STREQUAL "RPM")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_TAMBRIX_RPM_TREE};tambrix;ALL;/")
  # rpmbuild cannot work under a path with a space: then it works in a
  # folder of its own, and cmake/packaging/cpack_finish.cmake copies the RPMs back.
  if(CPACK_PACKAGE_DIRECTORY MATCHES " ")
    set(CPACK_TAMBRIX_PACKAGE_DIRECTORY "${CPACK_PACKAGE_DIRECTORY}")
    string(MD5 hash "${CPACK_PACKAGE_DIRECTORY}")
    set(CPACK_PACKAGE_DIRECTORY /tmp/tambrix-rpm-${hash})
  endif()
endif()
# CPack runs this file for the source package too, which is not offered.
if(CPACK_SOURCE_INSTALLED_DIRECTORIES OR CPACK_INSTALLED_DIRECTORIES)
  message(FATAL_ERROR "package_source is not offered: the release tarball "
    "holds exactly the committed files: cmake --build BUILD --target dist")
endif()
