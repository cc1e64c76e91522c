# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Packages, all from one cpack run: Debian's libtambrix0 (the shared
# library) and libtambrix-dev (everything else), RPM's tambrix and
# tambrix-devel, and a .tar.gz of the whole install tree.  Only the package
# preset's configuration makes correct ones, so any other stops here.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR NOT BUILD_SHARED_LIBS
   OR NOT TAMBRIX_ALSO_STATIC OR NOT TAMBRIX_INSTALL)
  message(FATAL_ERROR "TAMBRIX_PACKAGE needs CMAKE_INSTALL_PREFIX=/usr, "
    "BUILD_SHARED_LIBS=ON and TAMBRIX_ALSO_STATIC=ON: run "
    "cmake --workflow --preset package")
endif()
if(CMAKE_CROSSCOMPILING)
  # The packages would carry the host's architecture, and dpkg-shlibdeps
  # cannot read the target's C library.
  message(FATAL_ERROR "Packages are made natively only: run "
    "cmake --workflow --preset package on a ${CMAKE_SYSTEM_PROCESSOR} machine")
endif()
set(packaging ${PROJECT_BINARY_DIR}/packaging)

include(cmake/packaging/common.cmake)

# RPM systems keep libraries in lib64 (lib on 32-bit machines), where Debian
# has its multiarch folder: the RPMs come from a second tree, configured for
# that layout with the same compilers and flags, and built with this one.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(rpm_libdir lib64)
else()
  set(rpm_libdir lib)
endif()
set(CPACK_TAMBRIX_RPM_TREE ${packaging}/rpm-tree)
set(initial_CMAKE_INSTALL_LIBDIR ${rpm_libdir})
# RPM systems install shared libraries executable, as Debian does not.
set(initial_CMAKE_INSTALL_SO_NO_EXE OFF)
set(initial_TAMBRIX_RPM_LAYOUT ON)
tambrix_write_initial_cache(${packaging}/rpm-cache.cmake
  CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_BUILD_TYPE
  CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS
  CMAKE_SHARED_LINKER_FLAGS CMAKE_STATIC_LINKER_FLAGS
  CMAKE_INSTALL_PREFIX BUILD_SHARED_LIBS TAMBRIX_ALSO_STATIC
  TAMBRIX_GZIP_MAN TAMBRIX_REPRODUCIBLE TAMBRIX_WERROR
  CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_SO_NO_EXE TAMBRIX_RPM_LAYOUT)
# An initial cache sets only what the tree's cache lacks: the tree is
# configured anew each time, so that it takes this build's values, not
# those of its first configure.
file(REMOVE ${CPACK_TAMBRIX_RPM_TREE}/CMakeCache.txt)
execute_process(
  COMMAND ${CMAKE_COMMAND} -C ${packaging}/rpm-cache.cmake
          -S ${PROJECT_SOURCE_DIR} -B ${CPACK_TAMBRIX_RPM_TREE}
          -G ${CMAKE_GENERATOR}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
add_custom_target(tambrix_rpm_tree ALL
  COMMAND ${CMAKE_COMMAND} --build ${CPACK_TAMBRIX_RPM_TREE}
  COMMENT "Building the RPM layout"
  VERBATIM)

include(cmake/packaging/changelogs.cmake)
tambrix_changelogs(${PROJECT_SOURCE_DIR}/NEWS ${packaging}/changelog.Debian
  ${packaging}/changelog.rpm tambrix ${TAMBRIX_PACKAGE_REVISION}
  "${TAMBRIX_PACKAGE_CONTACT}")
find_program(TAMBRIX_GZIP gzip)
if(TAMBRIX_GZIP)
  execute_process(COMMAND ${TAMBRIX_GZIP} -9nc ${packaging}/changelog.Debian
    OUTPUT_FILE ${packaging}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
else()
  message(STATUS "No gzip: the Debian packages will lack their changelog")
endif()

set(CPACK_PACKAGE_CONTACT "${TAMBRIX_PACKAGE_CONTACT}")
set(CPACK_GENERATOR DEB RPM TGZ)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(about "tambrix compares strings without regard to case, through the C
library's strcasecmp and strncasecmp, and blocks of bytes one byte at a
time, never reading past the first difference.")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${about}

This package holds the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "${about}

This package holds the header, the static library, the CMake package,
the pkg-config file and the manual pages.")
set(CPACK_RPM_RUNTIME_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_RUNTIME_DESCRIPTION}")
set(CPACK_RPM_DEVELOPMENT_PACKAGE_DESCRIPTION
  "${CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION}")

# Debian: split as Debian splits libraries, with shlibs, dependencies from
# dpkg-shlibdeps and an ldconfig trigger.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TAMBRIX_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libtambrix${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtambrix-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/cmake/packaging/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE tambrix)
# Each package carries its copyright file, changelog and lintian overrides
# (see cmake/packaging/cpack_debian_docs.cmake).
set(CPACK_TAMBRIX_DEBIAN_DOCS ${PROJECT_SOURCE_DIR}/cmake/packaging/debian/copyright)
if(TAMBRIX_GZIP)
  list(APPEND CPACK_TAMBRIX_DEBIAN_DOCS ${packaging}/changelog.Debian.gz)
endif()
set(CPACK_TAMBRIX_DEBIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/cmake/packaging/debian/lintian-overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/cpack_debian_docs.cmake
  ${PROJECT_SOURCE_DIR}/cmake/packaging/cpack_folder_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/cpack_finish.cmake)

# RPM.
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE ${TAMBRIX_PACKAGE_REVISION})
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_RUNTIME_PACKAGE_NAME tambrix)
set(CPACK_RPM_DEVELOPMENT_PACKAGE_NAME tambrix-devel)
set(CPACK_RPM_DEVELOPMENT_PACKAGE_REQUIRES
  "tambrix = ${PROJECT_VERSION}-${TAMBRIX_PACKAGE_REVISION}")
set(CPACK_RPM_CHANGELOG_FILE ${packaging}/changelog.rpm)
set(CPACK_RPM_PACKAGE_GROUP "System/Libraries")
set(CPACK_RPM_DEVELOPMENT_PACKAGE_GROUP "Development/Libraries/C and C++")
set(CPACK_RPM_RUNTIME_USER_FILELIST
  "%license ${CMAKE_INSTALL_FULL_DATAROOTDIR}/licenses/tambrix/LICENSE"
  "%doc ${CMAKE_INSTALL_FULL_DATAROOTDIR}/doc/tambrix/NEWS")
# Older RPM systems have no ldconfig file trigger: the runtime package runs
# it itself.
set(CPACK_RPM_RUNTIME_POST_INSTALL_SCRIPT_FILE
  ${PROJECT_SOURCE_DIR}/cmake/packaging/rpm/ldconfig.sh)
set(CPACK_RPM_RUNTIME_POST_UNINSTALL_SCRIPT_FILE
  ${PROJECT_SOURCE_DIR}/cmake/packaging/rpm/ldconfig.sh)
# Folders that the system owns, not these packages.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/${rpm_libdir} /usr/${rpm_libdir}/cmake /usr/${rpm_libdir}/pkgconfig
  ${CMAKE_INSTALL_FULL_MANDIR} ${CMAKE_INSTALL_FULL_MANDIR}/man3
  ${CMAKE_INSTALL_FULL_DATAROOTDIR}/licenses)
set(CPACK_RPM_SPEC_MORE_DEFINE "
%define _buildhost reproducible
%define packager ${TAMBRIX_PACKAGE_CONTACT}
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1")

# The .tar.gz holds the whole install tree, the license included.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)

# A source package would be whatever lies in the tree; the release tarball
# holds exactly what is committed.
set(CPACK_SOURCE_GENERATOR TGZ)

include(CPack)
