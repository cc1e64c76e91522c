# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Builds the parent project of tests/consumer/parent, which takes tambrix
# from its source, and installs it with tambrix:
#   cmake -DWAY=add_subdirectory|fetch_content -DSOURCE=... -DPARENT=...
#         -DWORK=... -DGENERATOR=... -DINITIAL_CACHE=... -DCTEST=... -DGIT=...
#         -P check_parent.cmake
# add_subdirectory takes CTest's BUILD_TESTING (on) first; fetch_content,
# from a git repository of the source pinned to its commit, enable_testing()
# alone.  The parent's tests must be its own, tambrix adding none and leaving
# its BUILD_TESTING as it was; its option must make tambrix shared; and its
# installed program must run from the install alone, the build removed.
include(${CMAKE_CURRENT_LIST_DIR}/git.cmake)
function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ECHO STDOUT RESULT_VARIABLE result
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result})")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(build ${WORK}/build)
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE "${build}" "${prefix}")
if(WAY STREQUAL "fetch_content")
  set(REPO ${WORK}/tambrix.git)
  git_source_repository()
  set(way -DPARENT_CTEST=OFF "-DTAMBRIX_GIT_REPOSITORY=file://${REPO}"
      -DTAMBRIX_GIT_TAG=${git_output})
else()
  set(way -DPARENT_CTEST=ON -DTAMBRIX_SOURCE_DIR=${SOURCE})
endif()
run(${CMAKE_COMMAND} -C ${INITIAL_CACHE} -S ${PARENT} -B ${build}
    -G ${GENERATOR} -DCMAKE_INSTALL_PREFIX=${prefix} -DTAMBRIX_INSTALL=ON ${way})
run(${CMAKE_COMMAND} --build ${build})
file(GLOB_RECURSE shared ${build}/libtambrix.so.*)
if(NOT shared)
  message(FATAL_ERROR "no shared library of tambrix was built: the parent's "
    "BUILD_SHARED_LIBS did not reach tambrix")
endif()

run(${CTEST} --test-dir ${build} -N)
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${out}")
if(NOT tests MATCHES "^Test +#1: parent_app$")
  message(FATAL_ERROR "the parent's tests are not its own: ${tests}")
endif()
run(${CTEST} --test-dir ${build} --output-on-failure)

run(${CMAKE_COMMAND} --install ${build})
file(REMOVE_RECURSE ${build})
run(${prefix}/bin/parent_app)
