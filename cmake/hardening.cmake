# SPDX-License-Identifier: MIT
# Hardening for the project's code: on x86-64 ELF, indirect-branch and
# shadow stack marks (-fcf-protection); for a shared library, full RELRO,
# symbols bound at load time and a stack that is not executable, or on
# Windows, ASLR and NX.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND NOT WIN32)
  set(TAMBRIX_CET ON)
else()
  set(TAMBRIX_CET OFF)
endif()

function(tambrix_harden target)
  target_compile_options(${target} PRIVATE
    $<$<BOOL:${TAMBRIX_CET}>:-fcf-protection>)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" AND WIN32)
    # ASLR with a 64-bit address space, and no executable data.
    target_link_options(${target} PRIVATE
      LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
  elseif(type STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE
      LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack)
    # The linker marks a library for CET only if every object in it is
    # marked, and Debian's crti.o and crtn.o are not.  The library needs
    # none of the start files (no _init, _fini or constructors), so it is
    # linked without them and holds only code compiled here.
    if(TAMBRIX_CET)
      target_link_options(${target} PRIVATE -nostartfiles)
    endif()
  endif()
endfunction()
