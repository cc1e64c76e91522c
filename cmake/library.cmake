# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Defines the library target NAME of TYPE (STATIC, SHARED, or "" for what
# BUILD_SHARED_LIBS says): the module with the library's settings (see
# cmake/compile_settings.cmake) and what only the library file needs.
function(tambrix_add_library name type)
  add_library(${name} ${type} ${PROJECT_SOURCE_DIR}/src/str.cpp)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  tambrix_library_settings(${name})
  if(TAMBRIX_COVERAGE AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "TAMBRIX_COVERAGE needs gcc (and its gcov): the "
      "compiler is ${CMAKE_CXX_COMPILER_ID}")
  elseif(TAMBRIX_COVERAGE)
    # Unoptimised, so that each byte's exit stays a branch of its own,
    # which gcov counts apart from its neighbours' (tests/check_coverage.py
    # checks that it does).
    target_compile_options(${name} PRIVATE -O0 --coverage)
    target_link_options(${name} PUBLIC $<BUILD_INTERFACE:--coverage>)
  endif()

  get_target_property(built ${name} TYPE)
  if(WIN32 AND built STREQUAL "SHARED_LIBRARY")
    # The DLL exports the functions marked for it, and carries the major
    # version in its name, as the SONAME does: libtambrix-0.dll.  No link
    # time in the PE header: builds of one source are the same.
    target_compile_definitions(${name} PRIVATE TAMBRIX_BUILDING_DLL)
    target_link_options(${name} PRIVATE LINKER:--exclude-all-symbols
      LINKER:--no-insert-timestamp)
    set_target_properties(${name} PROPERTIES
      RUNTIME_OUTPUT_NAME tambrix-${PROJECT_VERSION_MAJOR})
  elseif(built STREQUAL "STATIC_LIBRARY")
    # An archive of link-time optimisation's intermediate code would link
    # only into programs built by the same compiler with the same option:
    # the static library holds machine code, whoever links it.  Its one
    # source file has nothing to optimise across.
    set_target_properties(${name} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
  endif()
  if(TAMBRIX_ELF AND built STREQUAL "SHARED_LIBRARY")
    # CMake puts the C++ runtime on the link line of any library with C++
    # sources, even one linked as C; the linker drops what nothing uses.
    target_link_options(${name} PRIVATE LINKER:--as-needed)
  endif()

  # A C program links it as the C library it is.
  set_target_properties(${name} PROPERTIES
    LINKER_LANGUAGE C
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
endfunction()
