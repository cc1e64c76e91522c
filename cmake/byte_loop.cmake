# Compiles a target's byte loops as written: no compiler may recognise them
# as memcmp/bcmp or widen their loads.  Functions and loops start on fixed
# boundaries, so their speed does not hinge on where the linker puts them;
# the benchmark's baseline loop gets the same, to be measured fairly.
function(tambrix_keep_byte_loops target)
  target_compile_options(${target} PRIVATE
    -fno-builtin-memcmp -fno-builtin-bcmp
    -falign-functions=64 -falign-loops=32
    $<$<CXX_COMPILER_ID:GNU>:-fno-tree-loop-distribute-patterns -fno-tree-vectorize>
    $<$<CXX_COMPILER_ID:Clang>:-fno-vectorize -fno-slp-vectorize>)
endfunction()
