# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# A check that cannot run here is left out, and configure says so; with
# TAMBRIX_REQUIRE_ALL_CHECKS (CI) configure fails instead, so that no check
# passes by judging nothing.

# CHECK cannot run, for the reason WHY.
function(tambrix_check_cannot_run check why)
  if(TAMBRIX_REQUIRE_ALL_CHECKS)
    message(FATAL_ERROR "${check} cannot run: ${why}; TAMBRIX_REQUIRE_ALL_CHECKS "
      "is ON, so that every check must run")
  endif()
  message(WARNING "${check} is left out: ${why}")
endfunction()

# find_program(VAR NAMES...) for CHECK, which cannot run without it: PACKAGE
# is the Debian package that has it.
function(tambrix_find_check_program var check package)
  find_program(${var} NAMES ${ARGN})
  if(NOT ${var})
    list(JOIN ARGN " or " names)
    tambrix_check_cannot_run("${check}" "no ${names} (Debian: ${package})")
  endif()
endfunction()
