# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Writes FILE, an initial cache (cmake -C FILE) that gives each named
# variable its value in this build, or the value of initial_<name> where
# that is set, so that another build is configured as this one.  Variables
# that are not set are left out.
function(tambrix_write_initial_cache file)
  set(cache "")
  foreach(var IN LISTS ARGN)
    if(DEFINED initial_${var})
      string(APPEND cache "set(${var} [==[${initial_${var}}]==] CACHE STRING \"\")\n")
    elseif(DEFINED ${var})
      string(APPEND cache "set(${var} [==[${${var}}]==] CACHE STRING \"\")\n")
    endif()
  endforeach()
  file(WRITE ${file} "${cache}")
endfunction()
