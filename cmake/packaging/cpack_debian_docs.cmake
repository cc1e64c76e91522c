# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Run by cpack once the files are staged: each Debian package gets its
# copyright file and changelog in /usr/share/doc/PACKAGE, as Debian's
# policy asks, and its lintian overrides.  The other generators are left as
# they are.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(component IN ITEMS Runtime Development)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    set(share "${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}/share")
    file(COPY ${CPACK_TAMBRIX_DEBIAN_DOCS} DESTINATION "${share}/doc/${package}"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(READ "${CPACK_TAMBRIX_DEBIAN_OVERRIDES}" text)
    string(REPLACE "PACKAGE" "${package}" text "${text}")
    set(overrides "${CPACK_TEMPORARY_DIRECTORY}.lintian/${package}")
    file(WRITE "${overrides}" "${text}")
    file(COPY "${overrides}" DESTINATION "${share}/lintian/overrides"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
endif()
