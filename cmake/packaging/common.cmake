# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# What every package of the project shares.
set(CPACK_PACKAGE_NAME tambrix)
set(CPACK_PACKAGE_VENDOR "The tambrix authors")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packaging/cpack_project.cmake)

# Time stamps in the packages are those of the last commit, or whatever
# SOURCE_DATE_EPOCH says, so that the packages of a commit are the same
# wherever they are built.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
set(CPACK_TAMBRIX_SOURCE_DATE_EPOCH "${epoch}")
