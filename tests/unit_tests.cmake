# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The GoogleTest suite, with the locales its case-folding tests need.
find_package(GTest CONFIG QUIET)
if(NOT GTest_FOUND AND CMAKE_CROSSCOMPILING)
  # Cross builds have no packaged GoogleTest: build Debian's source copy
  # with the same compiler.
  if(NOT EXISTS ${TAMBRIX_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${TAMBRIX_GTEST_SOURCE_DIR}: "
      "install them (Debian: googletest) or set TAMBRIX_GTEST_SOURCE_DIR")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
    # wasm32-wasi has no threads, no exceptions, and no dup or mkstemp for
    # GoogleTest's output capture.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  # Static, whatever the library is: the test programs then need no DLLs
  # or shared objects of GoogleTest's.
  set(shared ${BUILD_SHARED_LIBS})
  set(BUILD_SHARED_LIBS OFF)
  add_subdirectory(${TAMBRIX_GTEST_SOURCE_DIR}
    ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(BUILD_SHARED_LIBS ${shared})
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
    target_compile_definitions(gtest PUBLIC GTEST_HAS_EXCEPTIONS=0
      GTEST_HAS_STREAM_REDIRECTION=0)
    target_compile_options(gtest PRIVATE -fno-exceptions)
  endif()
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
elseif(NOT GTest_FOUND)
  message(FATAL_ERROR "The tests need GoogleTest, which was not found: "
    "install it (Debian: libgtest-dev), point CMAKE_PREFIX_PATH at it, "
    "or configure with -DBUILD_TESTING=OFF to build only the library")
endif()
include(GoogleTest)

add_executable(tambrix_tests memcmp_test.cpp strcasecmp_test.cpp
  $<TARGET_OBJECTS:guarded_memory>)
# wasm32-wasi has no threads.
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  find_package(Threads REQUIRED)
  target_sources(tambrix_tests PRIVATE concurrency_test.cpp)
  target_link_libraries(tambrix_tests PRIVATE Threads::Threads)
endif()
target_link_libraries(tambrix_tests PRIVATE
  tambrix::tambrix GTest::gtest_main)
target_compile_features(tambrix_tests PRIVATE cxx_std_17)
# Counts past 4 GiB read gigabytes: quick natively, minutes when emulated,
# instrumented or run under valgrind.
if(NOT CMAKE_CROSSCOMPILING AND NOT TAMBRIX_SANITIZED
   AND NOT TAMBRIX_TEST_WRAPPER)
  target_compile_definitions(tambrix_tests PRIVATE TAMBRIX_TEST_PAST_4GIB=1)
endif()
tambrix_target_warnings(tambrix_tests)
tambrix_call_the_platform(tambrix_tests)

# A command the test binary runs under, such as valgrind: CTest and test
# discovery prefix the target's emulator to every run of it.
if(TAMBRIX_TEST_WRAPPER)
  set_target_properties(tambrix_tests PROPERTIES
    CROSSCOMPILING_EMULATOR "${TAMBRIX_TEST_WRAPPER}")
endif()

find_program(TAMBRIX_LOCALEDEF localedef REQUIRED)
set(TAMBRIX_LOCALE_DIR ${CMAKE_CURRENT_BINARY_DIR}/locales)
add_test(NAME locales.make
  COMMAND ${CMAKE_COMMAND} -DLOCALEDEF=${TAMBRIX_LOCALEDEF}
          -DOUT=${TAMBRIX_LOCALE_DIR} -DBYTE_ORDER=${CMAKE_CXX_BYTE_ORDER}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/make_locales.cmake)
set_tests_properties(locales.make PROPERTIES FIXTURES_SETUP locales)

# Listing the tests starts the program: under qemu or Wine, whose first run
# on a machine makes its prefix, that takes seconds.
gtest_discover_tests(tambrix_tests
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 120
  PROPERTIES
    TIMEOUT ${TAMBRIX_TEST_TIMEOUT}
    ENVIRONMENT LOCPATH=${TAMBRIX_LOCALE_DIR}
    FIXTURES_REQUIRED locales)
