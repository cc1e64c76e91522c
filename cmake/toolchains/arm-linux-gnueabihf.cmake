# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# 32-bit little-endian ARM, hard-float ABI, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(TAMBRIX_CROSS_TRIPLE arm-linux-gnueabihf)
set(TAMBRIX_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
