# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# What find_package must refuse, judged on the installed CMake package:
#   cmake -DPACKAGE=PREFIX/LIBDIR/cmake/tambrix -DSTATIC_PACKAGE=PREFIX/LIBDIR/cmake/tambrix
#         -DWORK=FOLDER -P check_find_package.cmake
# PACKAGE is an install of the shared library alone; STATIC_PACKAGE, of the
# static library alone.
# - a release of another major version: the version file, as installed and
#   again as a 1.2.0 release would install it, accepts a request of its own
#   major version up to its own, and refuses an older or newer major and a
#   newer minor, and a range that ends below it;
# - a component that is not installed (static, where the shared library
#   alone is, and shared, where the static one alone is), or that tambrix
#   does not have, each saying so; optional, they are not found and the
#   package is; the one installed is found, judged by its library's kind;
# - the CMake package without the library it describes: find_package fails
#   and says that the library is not installed.
cmake_minimum_required(VERSION 3.21)
set(failed FALSE)

file(READ ${PACKAGE}/tambrixConfigVersion.cmake version_file)
if(NOT version_file MATCHES "set\\(PACKAGE_VERSION \"([0-9]+)\\.([0-9]+)\\.([0-9]+)\"\\)")
  message(FATAL_ERROR "${PACKAGE}/tambrixConfigVersion.cmake sets no PACKAGE_VERSION")
endif()
set(installed ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
set(major ${CMAKE_MATCH_1})
set(installed_minor ${CMAKE_MATCH_1}.${CMAKE_MATCH_2})
math(EXPR next_major "${CMAKE_MATCH_1} + 1")
math(EXPR next_minor "${CMAKE_MATCH_2} + 1")
string(REPLACE "\"${installed}\"" "\"1.2.0\"" later "${version_file}")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/version-1.2.0.cmake "${later}")

# FILE VERSION REQUESTED EXPECTED: what the version file says of a request.
function(judge file version requested expected)
  string(REPLACE "." ";" parts "${requested}")
  list(APPEND parts 0 0)
  list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
  list(GET parts 1 PACKAGE_FIND_VERSION_MINOR)
  list(GET parts 2 PACKAGE_FIND_VERSION_PATCH)
  set(PACKAGE_FIND_VERSION ${requested})
  set(PACKAGE_FIND_VERSION_COUNT 2)
  set(PACKAGE_VERSION_COMPATIBLE "")
  include(${file})
  if(PACKAGE_VERSION_COMPATIBLE)
    set(got TRUE)
  else()
    set(got FALSE)
  endif()
  if(got STREQUAL expected)
    message(STATUS "ok: ${version} for find_package(tambrix ${requested}): ${got}")
  else()
    message(SEND_ERROR "${version} for find_package(tambrix ${requested}): "
      "compatible ${got}, want ${expected}")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()
set(this ${PACKAGE}/tambrixConfigVersion.cmake)
judge(${this} ${installed} ${installed_minor} TRUE)
judge(${this} ${installed} ${next_major}.0 FALSE)
judge(${this} ${installed} ${major}.${next_minor} FALSE)
judge(${WORK}/version-1.2.0.cmake 1.2.0 1.0 TRUE)
judge(${WORK}/version-1.2.0.cmake 1.2.0 1.2 TRUE)
judge(${WORK}/version-1.2.0.cmake 1.2.0 1.3 FALSE)
judge(${WORK}/version-1.2.0.cmake 1.2.0 0.2 FALSE)
judge(${WORK}/version-1.2.0.cmake 1.2.0 2.0 FALSE)

# The CMake package alone, in a prefix of its own, found from a project.
get_filename_component(libdir ${PACKAGE}/../.. ABSOLUTE)
get_filename_component(libdir_name ${libdir} NAME)
set(bare ${WORK}/bare)
file(REMOVE_RECURSE ${bare})
file(COPY ${PACKAGE}/ DESTINATION ${bare}/prefix/${libdir_name}/cmake/tambrix)
file(WRITE ${bare}/project/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.21)\nproject(bare NONE)\n"
  "find_package(tambrix CONFIG REQUIRED NO_DEFAULT_PATH\n"
  "  PATHS \"${bare}/prefix/${libdir_name}/cmake/tambrix\")\n"
  "message(STATUS \"found tambrix: \${tambrix_FOUND}\")\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${bare}/project -B ${bare}/build
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(SEND_ERROR "find_package found tambrix without its library:\n${out}")
  set(failed TRUE)
elseif(NOT out MATCHES "the CMake package is installed, but not the library")
  message(SEND_ERROR "find_package failed without saying the library is missing:\n${out}")
  set(failed TRUE)
else()
  message(STATUS "ok: the CMake package without its library is refused, saying so")
endif()
# Of the package in PACKAGE_DIR, ARGN: each REQUEST, the exit status of a
# configure that asks for it (0 found, 1 refused), and the words its output
# must hold.
function(ask package_dir)
  set(requests ${ARGN})
  set(project ${WORK}/request)
  while(requests)
    list(POP_FRONT requests request expected words)
    file(WRITE ${project}/CMakeLists.txt
      "cmake_minimum_required(VERSION 3.21)\nproject(request NONE)\n"
      "find_package(tambrix ${request} CONFIG REQUIRED NO_DEFAULT_PATH\n"
      "  PATHS \"${package_dir}\")\n"
      "message(STATUS \"shared=\${tambrix_shared_FOUND} static=\${tambrix_static_FOUND} \"\n"
      "  \"nosuch=\${tambrix_nosuch_FOUND}\")\n")
    file(REMOVE_RECURSE ${project}/build)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \t\n]+" " " flat "${out}")
    string(FIND "${flat}" "${words}" at)
    if(status EQUAL 0)
      set(passed 0)
    else()
      set(passed 1)
    endif()
    if(NOT passed EQUAL expected OR at EQUAL -1)
      set(verbs pass fail)
      list(GET verbs ${expected} verb)
      message(SEND_ERROR "find_package(tambrix ${request}) must ${verb} and "
        "say '${words}', of ${package_dir}:\n${out}")
      set(failed TRUE PARENT_SCOPE)
    else()
      message(STATUS "ok: find_package(tambrix ${request}): ${words}")
    endif()
  endwhile()
endfunction()
ask(${PACKAGE}
  "COMPONENTS shared" 0 "shared=TRUE static=FALSE"
  "COMPONENTS static" 1 "the static library of tambrix is not installed here"
  "COMPONENTS shared nosuch" 1 "tambrix has no component 'nosuch': its components are shared and static"
  "OPTIONAL_COMPONENTS static nosuch" 0 "shared=TRUE static=FALSE nosuch="
  "${major}.0...<${installed_minor}" 1 "compatible with requested version range")
ask(${STATIC_PACKAGE}
  "COMPONENTS static" 0 "shared=FALSE static=TRUE"
  "COMPONENTS shared" 1 "the shared library of tambrix is not installed here"
  "OPTIONAL_COMPONENTS shared" 0 "shared=FALSE static=TRUE")

if(failed)
  message(FATAL_ERROR "find_package accepts what it must refuse")
endif()
