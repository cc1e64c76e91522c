# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The Windows .zip as a user takes it: made by CPack from this build,
# unpacked, holding what the README says it holds and nothing else (the
# DLL, its import library and .def file, the static library, the header,
# the CMake package, the .pc file, the manual pages, LICENSE, NEWS and the
# README), named as the README names it, and serving a consumer built with the project's toolchain file,
# which finds tambrix through CMAKE_PREFIX_PATH alone, links both libraries'
# targets, copies the DLL beside its programs and runs them under Wine.
#   cmake -DSOURCE=... -DBINARY=... -DWORK=... -DCONSUMER=... -DCPACK=... -DCTEST=...
#         -DGENERATOR=... -DINITIAL_CACHE=... -P check_zip.cmake
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGV}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unzipped)
run(${CPACK} --config ${BINARY}/CPackConfig.cmake -B ${WORK}/package)
file(GLOB zip ${WORK}/package/tambrix-*-win64.zip)
if(NOT zip)
  message(FATAL_ERROR "CPack made no .zip in ${WORK}/package")
endif()
get_filename_component(zip_name ${zip} NAME)
file(READ ${SOURCE}/README.md readme)
string(REGEX MATCHALL "tambrix-[^` ]*-win64\\.zip" named "${readme}")
if(NOT named)
  message(FATAL_ERROR "the README names no .zip; CPack made ${zip_name}")
endif()
foreach(name IN LISTS named)
  if(NOT name STREQUAL zip_name)
    message(FATAL_ERROR "the README names ${name}; CPack made ${zip_name}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip}
  WORKING_DIRECTORY ${WORK}/unzipped RESULT_VARIABLE result)
get_filename_component(top ${zip} NAME_WLE)
set(prefix ${WORK}/unzipped/${top})
set(expected bin/libtambrix-0.dll lib/libtambrix.dll.a lib/tambrix.def
  lib/libtambrix.a include/tambrix/str.h lib/cmake/tambrix/tambrixConfig.cmake
  lib/cmake/tambrix/tambrixConfigVersion.cmake
  lib/cmake/tambrix/tambrixTargets.cmake
  lib/cmake/tambrix/tambrixStaticTargets.cmake lib/pkgconfig/tambrix.pc
  share/man/man3/TAMBRIX_memcmp.3 share/man/man3/TAMBRIX_strcasecmp.3
  share/man/man3/TAMBRIX_strncasecmp.3 share/doc/tambrix/README.md
  share/doc/tambrix/NEWS share/doc/tambrix/LICENSE)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the .zip holds no ${file}")
  endif()
endforeach()
# Beside those, only the export sets' files for the build type.
file(GLOB_RECURSE held RELATIVE ${prefix} ${prefix}/*)
list(REMOVE_ITEM held ${expected})
list(FILTER held EXCLUDE REGEX
  "^lib/cmake/tambrix/tambrix(Static)?Targets-[a-z]+\\.cmake$")
if(held)
  message(FATAL_ERROR "the .zip holds files the README does not name: ${held}")
endif()
run(${CTEST} --build-and-test ${CONSUMER} ${WORK}/consumer
    --build-generator ${GENERATOR}
    --build-options -C ${INITIAL_CACHE} -DCMAKE_PREFIX_PATH=${prefix}
      -DTAMBRIX_EXPECT_STATIC=ON
    --test-command ${CTEST} --output-on-failure)
