# SPDX-License-Identifier: MIT
# Run by cpack once the packages are made.  CPack writes postinst and postrm
# scripts that call ldconfig into any Debian package with a shared library;
# Debian replaced such calls with the ldconfig trigger, which the runtime
# package declares.  So the scripts are taken out again, and the package
# rebuilt from the same files with dpkg-deb, which takes its time stamps
# from SOURCE_DATE_EPOCH.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(TAMBRIX_DPKG_DEB dpkg-deb REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND ${TAMBRIX_DPKG_DEB} --raw-extract "${package}" "${tree}"
    COMMAND_ERROR_IS_FATAL ANY)
  set(scripts "")
  foreach(script IN ITEMS postinst postrm)
    if(EXISTS "${tree}/DEBIAN/${script}")
      file(READ "${tree}/DEBIAN/${script}" text)
      string(REGEX REPLACE "#[^\n]*|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\n]" "" rest "${text}")
      if(rest STREQUAL "")
        list(APPEND scripts "${tree}/DEBIAN/${script}")
      endif()
    endif()
  endforeach()
  if(scripts)
    file(REMOVE ${scripts})
    execute_process(COMMAND ${TAMBRIX_DPKG_DEB} --root-owner-group -Zgzip
      --build "${tree}" "${package}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
