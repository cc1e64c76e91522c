# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# 64-bit little-endian ARM, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TAMBRIX_CROSS_TRIPLE aarch64-linux-gnu)
set(TAMBRIX_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
