# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# How the project's code is compiled, by role.  tambrix_library_settings
# gives a target all that the library's own code gets, so that anything
# built beside it, such as the benchmark's frozen reference loop, differs
# from it in its source alone.

# Diagnostics, for every target of the project.  Errors only with
# TAMBRIX_WERROR, which the presets and CI turn on: a newer compiler's new
# warnings must not break the build of a library that is fine.
function(tambrix_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wconversion -Wsign-conversion -Wshadow -Wcast-qual -Wcast-align
    -Wformat=2 -Wundef -Wmissing-declarations
    $<$<COMPILE_LANGUAGE:C>:-Wstrict-prototypes -Wmissing-prototypes>
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual>
    $<$<BOOL:${TAMBRIX_WERROR}>:-Werror>)
endfunction()

# Correctness: the byte loops are compiled as written, so no compiler may
# recognise them as memcmp/bcmp or widen their loads.
function(tambrix_keep_byte_loops target)
  target_compile_options(${target} PRIVATE
    -fno-builtin-memcmp -fno-builtin-bcmp
    $<$<CXX_COMPILER_ID:GNU>:-fno-tree-loop-distribute-patterns -fno-tree-vectorize>
    $<$<CXX_COMPILER_ID:Clang>:-fno-vectorize -fno-slp-vectorize>)
endfunction()

# The string wrappers hand their work to the platform: GCC would otherwise
# fold a call such as strcasecmp(s, "") itself, also after inlining a
# wrapper into its caller under link-time optimisation, and give a result
# the C library does not (glibc folds to lower case).
function(tambrix_call_the_platform target)
  target_compile_options(${target} PRIVATE
    -fno-builtin-strcasecmp -fno-builtin-strncasecmp)
endfunction()

# Speed, and steady timing: functions and loops start on fixed boundaries,
# so how fast they run does not hinge on where the linker puts them.
function(tambrix_align_code target)
  target_compile_options(${target} PRIVATE
    -falign-functions=64 -falign-loops=32)
endfunction()

# ELF platforms, whose linkers know a PLT and --as-needed: neither Windows
# nor WebAssembly is one.
if(WIN32 OR CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  set(TAMBRIX_ELF OFF)
else()
  set(TAMBRIX_ELF ON)
endif()

# Hardening: on x86-64 ELF, indirect-branch and shadow stack marks
# (-fcf-protection); for a shared library, full RELRO, symbols bound at load
# time and a stack that is not executable, or on Windows, ASLR and NX.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND TAMBRIX_ELF)
  set(TAMBRIX_CET ON)
else()
  set(TAMBRIX_CET OFF)
endif()

function(tambrix_harden target)
  target_compile_options(${target} PRIVATE
    $<$<BOOL:${TAMBRIX_CET}>:-fcf-protection>)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" AND WIN32)
    # ASLR with a 64-bit address space, and no executable data.
    target_link_options(${target} PRIVATE
      LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
  elseif(type STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE
      LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack)
    # The linker marks a library for CET only if every object in it is
    # marked, and Debian's crti.o and crtn.o are not.  The library needs
    # none of the start files (no _init, _fini or constructors), so it is
    # linked without them and holds only code compiled here.
    if(TAMBRIX_CET)
      target_link_options(${target} PRIVATE -nostartfiles)
    endif()
  endif()
endfunction()

# All of the library's settings: C++17 with no C++ runtime to creep into a
# C program, every role above, and position-independent code whose symbols
# are hidden unless exported.
function(tambrix_library_settings target)
  target_compile_features(${target} PRIVATE cxx_std_17)
  tambrix_target_warnings(${target})
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti
    # clang's UBSan would tag each function with C++ type information.
    $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  if(TAMBRIX_ELF)
    # Without the PLT, each string wrapper is one jump through the GOT, as
    # a direct call is.
    target_compile_options(${target} PRIVATE -fno-plt)
  endif()
  tambrix_keep_byte_loops(${target})
  tambrix_call_the_platform(${target})
  tambrix_align_code(${target})
  tambrix_harden(${target})
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
