# SPDX-License-Identifier: MIT
# Warning set for the project's own targets.  Errors only with
# TAMBRIX_WERROR, which the presets and CI turn on: a newer compiler's new
# warnings must not break the build of a library that is fine.
function(tambrix_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wconversion -Wsign-conversion -Wshadow -Wcast-qual -Wcast-align
    -Wformat=2 -Wundef -Wmissing-declarations
    $<$<COMPILE_LANGUAGE:C>:-Wstrict-prototypes -Wmissing-prototypes>
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual>
    $<$<BOOL:${TAMBRIX_WERROR}>:-Werror>)
endfunction()
