# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Every cache option of the project, in one place; the tables of options in
# README.md, CONTRIBUTING.md and PACKAGING.md describe them.

# Building and installing the library.
# The install rules: in a build of its own, unless turned off.  In a parent
# project, those of a shared library, which the parent's installed programs
# load, but not those of a static one, which is linked into them; a parent
# names TAMBRIX_INSTALL to decide either way (ON where an export set it
# installs holds a target linking tambrix).  Left unnamed, it is no cache
# entry of the parent's, so that it follows BUILD_SHARED_LIBS when that
# changes.
if(PROJECT_IS_TOP_LEVEL)
  option(TAMBRIX_INSTALL "Generate the install rules" ON)
elseif(NOT DEFINED TAMBRIX_INSTALL AND BUILD_SHARED_LIBS)
  set(TAMBRIX_INSTALL ON)
endif()
option(TAMBRIX_ALSO_STATIC
  "With BUILD_SHARED_LIBS, build and install the static library too" OFF)
option(TAMBRIX_INSTALL_DOCS
  "Install LICENSE and NEWS into CMAKE_INSTALL_DOCDIR" ON)
option(TAMBRIX_WERROR "Treat compiler warnings as errors" OFF)
set(TAMBRIX_SANITIZE "" CACHE STRING
  "Sanitizers to build with, comma-separated: address, undefined, thread, fuzzer-no-link")

# Packages (the package and windows presets), and how their files are made:
# only in a build of its own, out of a parent's cache (a parent may still
# set TAMBRIX_GZIP_MAN or TAMBRIX_REPRODUCIBLE itself).
if(PROJECT_IS_TOP_LEVEL)
  option(TAMBRIX_GZIP_MAN "Install the manual pages gzip-compressed" OFF)
  option(TAMBRIX_REPRODUCIBLE
    "Map the source path out of the build, so that builds from any path agree"
    OFF)
  option(TAMBRIX_PACKAGE
    "Make the Debian and RPM packages and the .tar.gz, or on Windows the .zip"
    OFF)
  set(TAMBRIX_PACKAGE_CONTACT "The tambrix authors <maintainers@tambrix.invalid>"
    CACHE STRING "Maintainer named in the packages (a distribution sets its own)")
  set(TAMBRIX_PACKAGE_REVISION 1 CACHE STRING
    "Revision of the packages of this version")
  option(TAMBRIX_RPM_LAYOUT
    "Install as the RPMs lay files out (set by the package build for its RPM tree)"
    OFF)
  mark_as_advanced(TAMBRIX_RPM_LAYOUT)
endif()

# Tests, benchmarks and checks: only in a build of its own.
if(PROJECT_IS_TOP_LEVEL)
  option(BUILD_TESTING "Build the test suite" OFF)
  option(TAMBRIX_GTEST
    "Build the GoogleTest suite (off where there is no C++ library, as with musl)"
    ON)
  option(TAMBRIX_TEST_INSTALL
    "Test the install and its consumers (needs pkg-config, make, Meson, git, mandoc and abigail-tools)"
    OFF)
  set(TAMBRIX_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources, built for cross builds")
  set(TAMBRIX_TEST_TIMEOUT 300 CACHE STRING
    "Seconds a test may take before it fails (the fuzz test takes longer)")
  set(TAMBRIX_HEADER_COMPILERS "" CACHE STRING
    "Further C and C++ compilers (a list, e.g. clang;clang++) to check the public header with")
  set(TAMBRIX_TEST_WRAPPER "" CACHE STRING
    "Command (a list) that runs the test binary, e.g. valgrind")
  option(TAMBRIX_BUILD_BENCHMARKS "Build the benchmarks" OFF)
  option(TAMBRIX_BUILD_FUZZERS "Build the libFuzzer targets (clang only)" OFF)
  set(TAMBRIX_FUZZ_SECONDS 60 CACHE STRING "How long the fuzz test runs")
  option(TAMBRIX_STYLE_CHECKS
    "Add the format, cppcheck and clang-tidy checks to the tests" OFF)
  option(TAMBRIX_COVERAGE
    "Build the library for gcov, and add the check of each proof family's branch coverage (gcc)"
    OFF)
  # CI sets the variable of the same name in its environment, so that every
  # build it configures, by a preset or by a tool, takes it from there.
  set(tambrix_require_default OFF)
  if("$ENV{TAMBRIX_REQUIRE_ALL_CHECKS}")
    set(tambrix_require_default ON)
  endif()
  option(TAMBRIX_REQUIRE_ALL_CHECKS
    "Fail configure where a check of the tests cannot run, instead of leaving it out with a warning"
    ${tambrix_require_default})
endif()

# The options that take a number take a whole one, and say so.
foreach(var IN ITEMS TAMBRIX_PACKAGE_REVISION TAMBRIX_TEST_TIMEOUT
                     TAMBRIX_FUZZ_SECONDS)
  if(DEFINED ${var} AND NOT ${var} MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${var} is '${${var}}': give a whole number, 1 or more")
  endif()
endforeach()
