# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Run by cpack once the packages are made (see below for the .tar.gz and
# the .zip).  RPMs made in a folder of their
# own (see cmake/packaging/cpack_project.cmake) are copied back.  The Debian ones are
# finished:
# - Both are "Multi-Arch: same": every file that differs between
#   architectures sits in the multiarch folder, so libtambrix0:amd64 and
#   libtambrix0:i386 install side by side.  CPack has no setting for it.
# - CPack writes postinst and postrm scripts that call ldconfig into any
#   package with a shared library; Debian replaced such calls with the
#   ldconfig trigger, which the runtime package declares, so they go.
# Each package is rebuilt from the same files with dpkg-deb, which takes
# its time stamps from SOURCE_DATE_EPOCH.
if(CPACK_GENERATOR STREQUAL "RPM" AND CPACK_TAMBRIX_PACKAGE_DIRECTORY)
  # CPack still reads that folder after this script: it stays.
  file(COPY ${CPACK_PACKAGE_FILES} DESTINATION "${CPACK_TAMBRIX_PACKAGE_DIRECTORY}")
endif()
# CPack's .tar.gz names the owner of the staged files, the user who built
# it: it is made again by GNU tar, owned by root, sorted, dated by
# SOURCE_DATE_EPOCH and gzip'd without a time stamp.
if(CPACK_GENERATOR STREQUAL "TGZ")
  find_program(TAMBRIX_TAR tar REQUIRED)
  find_program(TAMBRIX_GZIP gzip REQUIRED)
  set(dated "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(dated --mtime=@$ENV{SOURCE_DATE_EPOCH})
  endif()
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    string(REGEX REPLACE "\\.gz$" "" tar "${package}")
    execute_process(COMMAND ${TAMBRIX_TAR} --sort=name --format=gnu ${dated}
      --owner=0 --group=0 --numeric-owner
      -C "${CPACK_TEMPORARY_DIRECTORY}/.." -cf "${tar}"
      "${CPACK_PACKAGE_FILE_NAME}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${TAMBRIX_GZIP} -9nf "${tar}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
# CPack's .zip holds its files in the order the file system lists them,
# with their times and their maker's uid and gid: it is made again by
# Info-ZIP, sorted, without the extra fields (-X), from files dated by
# SOURCE_DATE_EPOCH, in UTC (a .zip's times are local times).
if(CPACK_GENERATOR STREQUAL "ZIP")
  find_program(TAMBRIX_ZIP zip REQUIRED)
  set(top "${CPACK_TEMPORARY_DIRECTORY}/..")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${top}"
    "${top}/${CPACK_PACKAGE_FILE_NAME}/*")
  list(APPEND entries "${CPACK_PACKAGE_FILE_NAME}")
  list(SORT entries)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    foreach(entry IN LISTS entries)
      execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} "${top}/${entry}"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
  list(JOIN entries "\n" listed)
  file(WRITE "${top}/zip-entries" "${listed}\n")
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE "${package}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
      ${TAMBRIX_ZIP} -X -q -@ "${package}"
      INPUT_FILE "${top}/zip-entries" WORKING_DIRECTORY "${top}"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(TAMBRIX_DPKG_DEB dpkg-deb REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND ${TAMBRIX_DPKG_DEB} --raw-extract "${package}" "${tree}"
    COMMAND_ERROR_IS_FATAL ANY)
  foreach(script IN ITEMS postinst postrm)
    if(EXISTS "${tree}/DEBIAN/${script}")
      file(READ "${tree}/DEBIAN/${script}" text)
      string(REGEX REPLACE "#[^\n]*|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\n]" "" rest "${text}")
      if(rest STREQUAL "")
        file(REMOVE "${tree}/DEBIAN/${script}")
      endif()
    endif()
  endforeach()
  file(READ "${tree}/DEBIAN/control" control)
  string(REGEX REPLACE "(\nArchitecture: [^\n]*\n)" "\\1Multi-Arch: same\n"
    control "\n${control}")
  string(SUBSTRING "${control}" 1 -1 control)
  # CPack takes Installed-Size from the blocks the files fill, which
  # depends on the file system: it is counted as dpkg-gencontrol counts it,
  # each file's size in KiB rounded up, and one for each other entry.
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
  set(size 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^DEBIAN(/|$)")
      continue()
    elseif(IS_SYMLINK "${tree}/${entry}" OR IS_DIRECTORY "${tree}/${entry}")
      math(EXPR size "${size} + 1")
    else()
      file(SIZE "${tree}/${entry}" bytes)
      math(EXPR size "${size} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${size}\n"
    control "${control}")
  file(WRITE "${tree}/DEBIAN/control" "${control}")
  execute_process(COMMAND ${TAMBRIX_DPKG_DEB} --root-owner-group -Zgzip
    --build "${tree}" "${package}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
