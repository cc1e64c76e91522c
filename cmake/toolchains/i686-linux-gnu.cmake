# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# 32-bit x86, run under qemu-user.  Debian 12's qemu-i386 (7.2) hangs when
# a dynamically linked program starts a thread or forks; statically linked
# programs run fine, so every program is linked statically.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TAMBRIX_CROSS_TRIPLE i686-linux-gnu)
set(TAMBRIX_CROSS_QEMU qemu-i386)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
