# SPDX-License-Identifier: MIT
# Needed for correctness: compiles a target's byte loops as written, so no
# compiler may recognise them as memcmp/bcmp or widen their loads.
function(tambrix_keep_byte_loops target)
  target_compile_options(${target} PRIVATE
    -fno-builtin-memcmp -fno-builtin-bcmp
    $<$<CXX_COMPILER_ID:GNU>:-fno-tree-loop-distribute-patterns -fno-tree-vectorize>
    $<$<CXX_COMPILER_ID:Clang>:-fno-vectorize -fno-slp-vectorize>)
endfunction()

# For speed and steady timing only: functions and loops start on fixed
# boundaries, so how fast they run does not hinge on where the linker puts
# them.  The benchmark's baseline loop gets the same, to be measured fairly.
function(tambrix_align_code target)
  target_compile_options(${target} PRIVATE
    -falign-functions=64 -falign-loops=32)
endfunction()
