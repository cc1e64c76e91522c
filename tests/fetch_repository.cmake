# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Makes a git repository of the source tree as it stands and builds the
# consumer against it through FetchContent, pinned to the commit's hash as
# the README shows it (the repository carries no release tags).
#   cmake -DGIT=... -DSOURCE=... -DREPO=... -DCTEST=... -DCONSUMER=...
#         -DBINARY=... -DGENERATOR=... -DINITIAL_CACHE=...
#         -P fetch_repository.cmake
include(${CMAKE_CURRENT_LIST_DIR}/git.cmake)

file(REMOVE_RECURSE "${BINARY}")
git_source_repository()
execute_process(
  COMMAND "${CTEST}" --build-and-test "${CONSUMER}" "${BINARY}"
          --build-generator "${GENERATOR}"
          --build-options -C "${INITIAL_CACHE}"
            "-DTAMBRIX_GIT_REPOSITORY=file://${REPO}"
            "-DTAMBRIX_GIT_TAG=${git_output}"
          --test-command "${CTEST}" --output-on-failure
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the FetchContent consumer failed (${result})")
endif()
