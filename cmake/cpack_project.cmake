# SPDX-License-Identifier: MIT
# Read by cpack for each generator: the packages' time stamps are the
# source's (see cmake/cpack.cmake).
if(CPACK_TAMBRIX_SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TAMBRIX_SOURCE_DATE_EPOCH}")
endif()
