# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# A sanitizer build, named by TAMBRIX_SANITIZE: every target of the project
# is compiled and linked with those sanitizers, and stops at the first
# error.  TAMBRIX_SANITIZED says whether this is such a build, and
# TAMBRIX_SANITIZE_FLAGS and TAMBRIX_SANITIZE_LINK_FLAGS are its flags.
set(tambrix_sanitizers address undefined thread fuzzer-no-link)
set(TAMBRIX_SANITIZED OFF)
set(TAMBRIX_SANITIZE_FLAGS "")
set(TAMBRIX_SANITIZE_LINK_FLAGS "")
if(TAMBRIX_SANITIZE)
  string(REPLACE "," ";" requested "${TAMBRIX_SANITIZE}")
  foreach(name IN LISTS requested)
    if(NOT name IN_LIST tambrix_sanitizers)
      list(JOIN tambrix_sanitizers ", " accepted)
      message(FATAL_ERROR "Unknown sanitizer '${name}' in TAMBRIX_SANITIZE: "
        "the accepted ones are ${accepted}")
    endif()
  endforeach()
  set(TAMBRIX_SANITIZED ON)
  set(TAMBRIX_SANITIZE_FLAGS -fsanitize=${TAMBRIX_SANITIZE}
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  set(TAMBRIX_SANITIZE_LINK_FLAGS -fsanitize=${TAMBRIX_SANITIZE})
  add_compile_options(${TAMBRIX_SANITIZE_FLAGS})
  add_link_options(${TAMBRIX_SANITIZE_LINK_FLAGS})
endif()
