# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# 64-bit little-endian RISC-V, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(TAMBRIX_CROSS_TRIPLE riscv64-linux-gnu)
set(TAMBRIX_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
