# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# 32-bit big-endian PowerPC, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(TAMBRIX_CROSS_TRIPLE powerpc-linux-gnu)
set(TAMBRIX_CROSS_QEMU qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
