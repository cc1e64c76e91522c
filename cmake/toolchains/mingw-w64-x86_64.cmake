# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# 64-bit Windows with MinGW-w64's GCC, from Debian's g++-mingw-w64-x86-64,
# and programs run under Wine (wine64) with a prefix in the build tree.  The
# -posix compilers, because only they have std::thread in GCC 12.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(tambrix_mingw x86_64-w64-mingw32)

find_program(TAMBRIX_MINGW_GCC ${tambrix_mingw}-gcc-posix)
find_program(TAMBRIX_WINE64 wine64 PATHS /usr/lib/wine)
if(NOT TAMBRIX_MINGW_GCC OR NOT TAMBRIX_WINE64)
  message(FATAL_ERROR "The windows preset needs MinGW-w64's compilers and "
    "Wine: install the Debian packages g++-mingw-w64-x86-64 and wine64")
endif()
set(CMAKE_C_COMPILER ${TAMBRIX_MINGW_GCC})
set(CMAKE_CXX_COMPILER ${tambrix_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${tambrix_mingw}-windres)

# Packages are found in MinGW-w64's sysroot and under the prefixes of
# CMAKE_PREFIX_PATH (and CMAKE_FIND_ROOT_PATH), searched as roots too; the
# build machine's own packages, which are not Windows', stay out of sight.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${tambrix_mingw} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs carry their C++ runtime and threads inside, so that only
# tambrix's own DLL needs finding.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
