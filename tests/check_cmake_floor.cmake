# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The oldest CMake that the documents promise ("CMake 3.21 or newer") is the
# floor that CMakeLists.txt declares, the one tools/every-cmake builds with:
# a floor raised past the README's would refuse the users it names, and one
# lowered below it would go unbuilt.
#   cmake -DSOURCE=... -P check_cmake_floor.cmake
cmake_minimum_required(VERSION 3.21)

file(STRINGS ${SOURCE}/CMakeLists.txt declared
  REGEX "^cmake_minimum_required\\(VERSION [0-9]+\\.[0-9]+")
if(NOT declared MATCHES "VERSION ([0-9]+\\.[0-9]+)")
  message(FATAL_ERROR "${SOURCE}/CMakeLists.txt declares no cmake_minimum_required")
endif()
set(floor ${CMAKE_MATCH_1})

set(promises 0)
file(GLOB documents ${SOURCE}/*.md)
foreach(document IN LISTS documents)
  file(READ ${document} text)
  string(REGEX MATCHALL "CMake[ \n]+[0-9][0-9.]*[ \n]+or[ \n]+newer" stated "${text}")
  get_filename_component(name ${document} NAME)
  foreach(promise IN LISTS stated)
    string(REGEX REPLACE "[ \n]+" " " promise "${promise}")
    math(EXPR promises "${promises} + 1")
    if(promise STREQUAL "CMake ${floor} or newer")
      message(STATUS "ok: ${name}: ${promise}")
    else()
      message(SEND_ERROR "${name} says '${promise}', but CMakeLists.txt "
        "declares cmake_minimum_required(VERSION ${floor})")
    endif()
  endforeach()
endforeach()
if(promises EQUAL 0)
  message(FATAL_ERROR "no document of ${SOURCE} says which CMake it needs "
    "('CMake ${floor} or newer')")
endif()
