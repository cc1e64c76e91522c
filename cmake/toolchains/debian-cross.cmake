# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Shared part of the cross toolchain files: Debian's TAMBRIX_CROSS_TRIPLE
# compilers, the target's C library as the search root, and tests run
# under qemu-user (TAMBRIX_CROSS_QEMU) with that C library.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${TAMBRIX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TAMBRIX_CROSS_TRIPLE}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${TAMBRIX_CROSS_QEMU} -L /usr/${TAMBRIX_CROSS_TRIPLE})

# Packages are found in the target's sysroot and under the prefixes of
# CMAKE_PREFIX_PATH (and CMAKE_FIND_ROOT_PATH), searched as roots too; the
# build machine's own packages, which are not the target's, stay out of
# sight.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TAMBRIX_CROSS_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
