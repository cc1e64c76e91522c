# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# 64-bit big-endian s390x, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TAMBRIX_CROSS_TRIPLE s390x-linux-gnu)
set(TAMBRIX_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
