# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Every C and C++ file of the tree is formatted; cppcheck finds nothing in
# the library (src and include); clang-tidy finds nothing in the C++ files
# of src, tests and bench that this build compiles (not the fuzzer's, nor
# the consumer's, built elsewhere).
file(GLOB_RECURSE tambrix_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/include/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.c
  ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.cpp
  ${PROJECT_SOURCE_DIR}/bench/*.h ${PROJECT_SOURCE_DIR}/examples/*.c)
find_program(TAMBRIX_CLANG_FORMAT clang-format)
if(TAMBRIX_CLANG_FORMAT)
  add_test(NAME format
    COMMAND ${TAMBRIX_CLANG_FORMAT} --dry-run --Werror ${tambrix_sources})
endif()
find_program(TAMBRIX_CPPCHECK cppcheck)
if(TAMBRIX_CPPCHECK)
  add_test(NAME cppcheck
    COMMAND ${TAMBRIX_CPPCHECK} --error-exitcode=1 --quiet
            --enable=warning,style,performance,portability --inline-suppr
            --suppress=missingIncludeSystem --std=c++17
            -I ${PROJECT_SOURCE_DIR}/include
            ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
endif()

find_program(TAMBRIX_CLANG_TIDY clang-tidy)
if(TAMBRIX_CLANG_TIDY AND CMAKE_EXPORT_COMPILE_COMMANDS)
  file(GLOB tidy_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
    ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(source IN LISTS tidy_sources)
    cmake_path(GET source STEM name)
    add_test(NAME clang-tidy.${name}
      COMMAND ${TAMBRIX_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} --quiet ${source})
  endforeach()
endif()
