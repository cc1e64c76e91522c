# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Builds tambrix as a user would and installs it into a staging prefix that
# differs from the configured one, so the package must be relocatable.
#   cmake -DSOURCE=... -DBINARY=... -DPREFIX=... -DSHARED=ON|OFF
#         -DGENERATOR=... -DINITIAL_CACHE=... [-DOPTIONS=...] -P stage_install.cmake
# INITIAL_CACHE is an initial cache with the compilers and flags to build with;
# OPTIONS, a list of further options (the layout's -DCMAKE_INSTALL_<DIR>).
function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ECHO STDOUT RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result})")
  endif()
endfunction()

file(REMOVE_RECURSE "${BINARY}" "${PREFIX}")
run(${CMAKE_COMMAND} -C "${INITIAL_CACHE}" -S "${SOURCE}" -B "${BINARY}"
    -G "${GENERATOR}"
    -DBUILD_SHARED_LIBS=${SHARED} -DCMAKE_INSTALL_PREFIX=/opt/tambrix-unused
    ${OPTIONS})
# Not asked for, the tests are not configured: a user's build needs
# nothing of theirs.
if(EXISTS "${BINARY}/tests")
  message(FATAL_ERROR "a configure without BUILD_TESTING configured the tests")
endif()
# No configuration named: with a multi-config generator too, the build and
# the install must agree on one.
run(${CMAKE_COMMAND} --build "${BINARY}")
run(${CMAKE_COMMAND} --install "${BINARY}" --prefix "${PREFIX}")
file(GLOB_RECURSE libraries "${PREFIX}/*tambrix.a" "${PREFIX}/*tambrix.so"
  "${PREFIX}/*tambrix-*.dll")
if(NOT libraries)
  message(FATAL_ERROR "no library was installed in ${PREFIX}")
endif()

# No path of the build or source tree may be left in what was installed.
file(GLOB_RECURSE installed "${PREFIX}/*.cmake" "${PREFIX}/*.pc" "${PREFIX}/*.h")
foreach(file IN LISTS installed)
  file(READ "${file}" content)
  foreach(tree IN ITEMS "${BINARY}" "${SOURCE}" /opt/tambrix-unused)
    string(FIND "${content}" "${tree}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} names ${tree}")
    endif()
  endforeach()
endforeach()
