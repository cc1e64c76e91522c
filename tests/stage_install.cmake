# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Builds tambrix as a user would and installs it into a staging prefix that
# differs from the configured one, so the package must be relocatable.
#   cmake -DSOURCE=... -DBINARY=... -DPREFIX=... -DSHARED=ON|OFF
#         -DGENERATOR=... -DINITIAL_CACHE=... [-DOPTIONS=...] [-DMOVE_TO=...]
#         -P stage_install.cmake
# INITIAL_CACHE is an initial cache with the compilers and flags to build with;
# OPTIONS, a list of further options (the layout's -DCMAKE_INSTALL_<DIR>,
# which may be absolute, as Nix and Guix give them, folders of their own
# within the stage); MOVE_TO, where the prefix is moved once installed, as a
# user may move an installed tree.
function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ECHO STDOUT RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result})")
  endif()
endfunction()

# What is installed lies in the prefix and in any absolute folder given.
get_filename_component(stage "${BINARY}" DIRECTORY)
set(installed_dirs "${PREFIX}")
foreach(option IN LISTS OPTIONS)
  if(option MATCHES "^-DCMAKE_INSTALL_[A-Z]+DIR=(/.*)$")
    cmake_path(IS_PREFIX stage "${CMAKE_MATCH_1}" within)
    if(NOT within)
      message(FATAL_ERROR "${option}: an absolute folder must lie in ${stage}")
    endif()
    list(APPEND installed_dirs "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(REMOVE_RECURSE "${BINARY}" ${installed_dirs} ${MOVE_TO})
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
list(TRANSFORM installed_dirs APPEND "/*tambrix.a" OUTPUT_VARIABLE static)
list(TRANSFORM installed_dirs APPEND "/*tambrix.so" OUTPUT_VARIABLE shared)
list(TRANSFORM installed_dirs APPEND "/*tambrix-*.dll" OUTPUT_VARIABLE dll)
file(GLOB_RECURSE libraries ${static} ${shared} ${dll})
if(NOT libraries)
  message(FATAL_ERROR "no library was installed in ${installed_dirs}")
endif()
# Each absolute folder given holds what belongs there: an install rule that
# names a fixed folder under the prefix instead leaves it empty.
foreach(option IN LISTS OPTIONS)
  if(option MATCHES "^-D(CMAKE_INSTALL_[A-Z]+DIR)=(/.*)$")
    file(GLOB_RECURSE held "${CMAKE_MATCH_2}/*")
    if(NOT held)
      message(FATAL_ERROR "nothing was installed in ${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}")
    endif()
  endif()
endforeach()

# No path of the build or source tree may be left in what was installed.
set(installed "")
foreach(dir IN LISTS installed_dirs)
  file(GLOB_RECURSE files "${dir}/*.cmake" "${dir}/*.pc" "${dir}/*.h")
  list(APPEND installed ${files})
endforeach()
foreach(file IN LISTS installed)
  file(READ "${file}" content)
  # The absolute folders given name themselves, wherever the stage lies (in
  # the .pc file, with its spaces escaped).
  foreach(dir IN LISTS installed_dirs)
    string(REPLACE " " "\\ " escaped "${dir}")
    string(REPLACE "${dir}" "" content "${content}")
    string(REPLACE "${escaped}" "" content "${content}")
  endforeach()
  foreach(tree IN ITEMS "${BINARY}" "${SOURCE}" /opt/tambrix-unused)
    string(FIND "${content}" "${tree}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} names ${tree}")
    endif()
  endforeach()
endforeach()

if(MOVE_TO)
  file(RENAME "${PREFIX}" "${MOVE_TO}")
endif()
