# SPDX-License-Identifier: MIT
# Defines the library target NAME of TYPE (STATIC, SHARED, or "" for what
# BUILD_SHARED_LIBS says) with everything the module needs.
function(tambrix_add_library name type)
  add_library(${name} ${type} src/str.cpp)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${name} PRIVATE cxx_std_17)
  tambrix_target_warnings(${name})

  # A C program links this library with nothing but the C library: no C++
  # runtime may creep in.
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti
    # clang's UBSan would tag each function with C++ type information.
    $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  get_target_property(built ${name} TYPE)
  if(WIN32)
    # The DLL exports the functions marked for it, and carries the major
    # version in its name, as the SONAME does: libtambrix-0.dll.
    if(built STREQUAL "SHARED_LIBRARY")
      target_compile_definitions(${name} PRIVATE TAMBRIX_BUILDING_DLL)
      # No link time in the PE header: builds of one source are the same.
      target_link_options(${name} PRIVATE LINKER:--exclude-all-symbols
        LINKER:--no-insert-timestamp)
      set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_NAME tambrix-${PROJECT_VERSION_MAJOR})
    endif()
  else()
    # Without the PLT, each string wrapper is one jump through the GOT, as
    # a direct call is.
    target_compile_options(${name} PRIVATE -fno-plt)
    # CMake puts the C++ runtime on the link line of any library with C++
    # sources, even one linked as C; the linker drops what nothing uses.
    target_link_options(${name} PRIVATE LINKER:--as-needed)
  endif()
  tambrix_keep_byte_loops(${name})
  tambrix_align_code(${name})
  tambrix_harden(${name})

  set_target_properties(${name} PROPERTIES
    LINKER_LANGUAGE C
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
endfunction()
