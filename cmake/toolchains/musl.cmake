# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# x86-64 with musl, from Debian's musl-tools.  musl has no C++ library here,
# and the library needs none: g++ compiles it against musl's headers and
# the compiler's own, and C programs are built and linked statically with
# musl-gcc.
set(CMAKE_C_COMPILER musl-gcc)
set(CMAKE_CXX_COMPILER g++)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
  OUTPUT_VARIABLE tambrix_gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CMAKE_CXX_FLAGS_INIT
  "-nostdinc -isystem /usr/include/x86_64-linux-musl -isystem ${tambrix_gcc_include}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# A C program that links the library is linked by musl-gcc, not g++.
set(CMAKE_CXX_LINKER_PREFERENCE_PROPAGATES OFF)
