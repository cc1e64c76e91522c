# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Without a build type, a first configure builds Release, unless flags are
# given, as a distribution's build gives its own: then they decide alone.
#   cmake -DSOURCE=... -DWORK=... -DGENERATOR=... -P check_build_type.cmake
function(build_type_of name out)
  file(REMOVE_RECURSE ${WORK}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${ARGN}
            ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/${name} -G ${GENERATOR}
    RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: configure failed (${result})")
  endif()
  load_cache(${WORK}/${name} READ_WITH_PREFIX "" CMAKE_BUILD_TYPE)
  set(${out} "${CMAKE_BUILD_TYPE}" PARENT_SCOPE)
endfunction()

build_type_of(plain type --unset=CFLAGS --unset=CXXFLAGS)
if(NOT type STREQUAL "Release")
  message(FATAL_ERROR "a plain first build is '${type}', not Release")
endif()
build_type_of(flags type "CFLAGS=-O1 -g" "CXXFLAGS=-O1 -g")
if(NOT type STREQUAL "")
  message(FATAL_ERROR "with CFLAGS and CXXFLAGS given, the build type is "
    "'${type}': its flags would follow the given ones")
endif()
message(STATUS "Release without flags; with flags, no build type")
