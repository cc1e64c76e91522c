#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints speed ratios from one Google Benchmark JSON run.

  ratios.py RESULT.json [PLOT.dat]

Every benchmark times its contender and its baseline side by side and
reports the baseline's time over the contender's as "speedup" (see
compare_bench.cpp).  This prints, for each benchmark, the median of that
over the repetitions: TAMBRIX_memcmp and the platform's memcmp against the
plain byte loop (above 1 is faster), the plain loop against itself (the
noise), and the string wrappers' time over direct calls' (1 is equal).
PLOT.dat, if given, receives throughput against size for the plot.
"""
import json
import statistics
import sys
from collections import defaultdict

WHERE = {0: "end", 1: "middle", 2: "first"}


def load(path):
    speedups = defaultdict(list)
    rates = defaultdict(list)
    with open(path) as f:
        run = json.load(f)
    for b in run["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b["run_name"].removesuffix("/manual_time")
        speedups[name].append(b["speedup"])
        if "bytes_per_second" in b:
            rates[name].append(b["bytes_per_second"])
    return (run["context"],
            {k: statistics.median(v) for k, v in speedups.items()},
            {k: max(v) for k, v in rates.items()})


def size_of(name):
    return int(name.split("/size:")[1].split("/")[0])


def key(impl, size, where, misalign):
    return f"memcmp/{impl}/size:{size}/diff:{where}/misalign:{misalign}"


def main():
    context, speedups, rates = load(sys.argv[1])
    sizes = sorted({size_of(n) for n in speedups if n.startswith("memcmp/")})
    print(f"{context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz")
    print("\nTAMBRIX_memcmp speed / plain loop speed (platform memcmp in brackets)")
    print(f"{'size':>8}  " + "  ".join(f"{w + '/' + m:>15}"
                                       for w in WHERE.values() for m in ("al", "mis")))
    for size in sizes:
        cells = []
        for where in WHERE:
            for misalign in (0, 1):
                ours, libc = (speedups.get(key(impl, size, where, misalign))
                              for impl in ("tambrix", "platform"))
                cells.append(f"{ours:5.2f} [{libc:6.2f}]" if ours and libc
                             else f"{'-':>15}")
        print(f"{size:>8}  " + "  ".join(cells))

    def lowest(impl, pick):
        return min(v for n, v in speedups.items()
                   if n.startswith(f"memcmp/{impl}/") and pick(n))

    whole = ("diff:0/", "diff:1/")  # differences at the end and the middle
    print("\nlowest, 1 to 16 bytes:          "
          f"{lowest('tambrix', lambda n: 1 <= size_of(n) <= 16):5.2f}")
    print("lowest, 4 KiB and up (end, middle): "
          f"{lowest('tambrix', lambda n: size_of(n) >= 4096 and any(w in n for w in whole)):5.2f}")
    noise = [v for n, v in speedups.items() if n.startswith("memcmp/plain_loop/")]
    print(f"noise, plain loop against itself: {min(noise):5.2f} to {max(noise):5.2f}")

    print("\nwrapper time / direct call time")
    for name in sorted(n for n in speedups if "casecmp/tambrix" in n):
        print(f"  {name:<28} {1 / speedups[name]:5.3f}")

    if len(sys.argv) > 2:
        with open(sys.argv[2], "w") as out:
            out.write("# size plain_loop tambrix platform (GB/s, difference at the end, aligned)\n")
            for size in sizes:
                if size == 0 or key("platform", size, 0, 0) not in rates:
                    continue
                row = [rates[key(i, size, 0, 0)] / 1e9
                       for i in ("plain_loop", "tambrix", "platform")]
                out.write(f"{size} " + " ".join(f"{r:.4f}" for r in row) + "\n")


if __name__ == "__main__":
    main()
