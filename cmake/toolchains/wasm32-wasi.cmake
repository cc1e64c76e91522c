# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# WebAssembly (wasm32-wasi) with clang 14 and wasi-libc, from Debian's
# clang, wasi-libc, lld-14 and libclang-rt-14-dev-wasm32 (and, for the
# GoogleTest suite, libc++-14-dev-wasm32 and libc++abi-14-dev-wasm32).
# There are no shared libraries; programs run under Node's WASI.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(triple wasm32-wasi)

find_program(TAMBRIX_WASI_CLANG NAMES clang-14 clang)
find_program(TAMBRIX_WASI_CLANGXX NAMES clang++-14 clang++)
find_program(TAMBRIX_WASM_LD NAMES wasm-ld-14 wasm-ld)
find_program(TAMBRIX_NODE node)
execute_process(COMMAND ${TAMBRIX_WASI_CLANG} --target=${triple}
                        -print-libgcc-file-name
  OUTPUT_VARIABLE tambrix_builtins OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT TAMBRIX_WASI_CLANG OR NOT TAMBRIX_WASI_CLANGXX OR NOT TAMBRIX_WASM_LD OR NOT TAMBRIX_NODE
   OR NOT EXISTS /usr/lib/${triple}/libc.a OR NOT EXISTS "${tambrix_builtins}")
  message(FATAL_ERROR "The wasi preset needs clang, wasm-ld, wasi-libc, the "
    "wasm32 builtins and Node: install the Debian packages clang lld-14 "
    "wasi-libc libclang-rt-14-dev-wasm32 nodejs")
endif()

set(CMAKE_C_COMPILER ${TAMBRIX_WASI_CLANG})
set(CMAKE_CXX_COMPILER ${TAMBRIX_WASI_CLANGXX})
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
# No exceptions and no threads in wasm32-wasi's C++ library.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
set(TARGET_SUPPORTS_SHARED_LIBS FALSE)

# Packages are found in the sysroot and under the prefixes of
# CMAKE_PREFIX_PATH (and CMAKE_FIND_ROOT_PATH), searched as roots too; the
# build machine's own packages, which are not wasm32's, stay out of sight.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triple} /usr/lib/${triple} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wasi-run.mjs)
