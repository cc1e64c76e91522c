# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Without a build type, a first configure builds Release, unless flags are
# given, as a distribution's build gives its own: then they decide alone,
# whichever of CFLAGS, CXXFLAGS, CMAKE_C_FLAGS or CMAKE_CXX_FLAGS gives them.
#   cmake -DSOURCE=... -DWORK=... -DGENERATOR=... -P check_build_type.cmake
# The build type of a first configure with the environment of ENV and the
# further OPTIONS.
function(build_type_of name out)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENV;OPTIONS")
  file(REMOVE_RECURSE ${WORK}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${arg_ENV}
            ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/${name} -G ${GENERATOR}
            ${arg_OPTIONS}
    RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: configure failed (${result})")
  endif()
  load_cache(${WORK}/${name} READ_WITH_PREFIX "" CMAKE_BUILD_TYPE)
  set(${out} "${CMAKE_BUILD_TYPE}" PARENT_SCOPE)
endfunction()

set(plain --unset=CFLAGS --unset=CXXFLAGS)
build_type_of(plain type ENV ${plain})
if(NOT type STREQUAL "Release")
  message(FATAL_ERROR "a plain first build is '${type}', not Release")
endif()
foreach(given IN ITEMS "CFLAGS=-O1 -g" "CXXFLAGS=-O1 -g" "CMAKE_C_FLAGS=-O1 -g"
                      "CMAKE_CXX_FLAGS=-O1 -g")
  string(REGEX REPLACE "=.*" "" name "${given}")
  if(name MATCHES "^CMAKE_")
    build_type_of(${name} type ENV ${plain} OPTIONS "-D${given}")
  else()
    build_type_of(${name} type ENV ${plain} "${given}")
  endif()
  if(NOT type STREQUAL "")
    message(FATAL_ERROR "with ${name} given, the build type is '${type}': "
      "its flags would follow the given ones")
  endif()
endforeach()
message(STATUS "Release without flags; with flags, no build type")
