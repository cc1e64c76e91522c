# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Every C and C++ file of the tree is formatted; cppcheck finds nothing in
# the library (src and include); clang-tidy finds nothing in the C++ files
# of src, tests and bench that this build compiles (not the fuzzer's, nor
# the consumer's, built elsewhere).
tambrix_find_check_program(TAMBRIX_CLANG_FORMAT format clang-format clang-format)
find_package(Git QUIET)
if(NOT GIT_FOUND)
  tambrix_check_cannot_run(format "no git to list the files (Debian: git)")
elseif(TAMBRIX_CLANG_FORMAT)
  add_test(NAME format
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DGIT=${GIT_EXECUTABLE} -DCLANG_FORMAT=${TAMBRIX_CLANG_FORMAT}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_format.cmake)
endif()
tambrix_find_check_program(TAMBRIX_CPPCHECK cppcheck cppcheck cppcheck)
if(TAMBRIX_CPPCHECK)
  add_test(NAME cppcheck
    COMMAND ${TAMBRIX_CPPCHECK} --error-exitcode=1 --quiet
            --enable=warning,style,performance,portability --inline-suppr
            --suppress=missingIncludeSystem --std=c++17
            -I ${PROJECT_SOURCE_DIR}/include
            ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
endif()

tambrix_find_check_program(TAMBRIX_CLANG_TIDY clang-tidy clang-tidy clang-tidy)
if(NOT CMAKE_EXPORT_COMPILE_COMMANDS)
  tambrix_check_cannot_run(clang-tidy "no compile commands: configure with "
    "CMAKE_EXPORT_COMPILE_COMMANDS=ON (as the tidy preset does)")
elseif(TAMBRIX_CLANG_TIDY)
  file(GLOB tidy_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(source IN LISTS tidy_sources)
    cmake_path(GET source STEM name)
    add_test(NAME clang-tidy.${name}
      COMMAND ${TAMBRIX_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${source})
  endforeach()
endif()
