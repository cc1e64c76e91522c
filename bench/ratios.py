#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints speed ratios and bytes per cycle from one Google Benchmark run.

  ratios.py RESULT.json [PLOT.dat]

This prints the median of each counter over the repetitions (bench/README.md
says what each means): TAMBRIX_memcmp and the platform's memcmp against the
plain byte loop and the frozen loop, the plain loop against itself (the
noise), bytes per cycle from 4 KiB up as a share of the ceiling, and the
string wrappers' time over direct calls'.  PLOT.dat, if given, receives
throughput against size for the plot.
"""
import json
import statistics
import sys
from collections import defaultdict

WHERE = {0: "end", 1: "middle", 2: "first"}
COUNTERS = ("speedup", "vs_frozen", "bytes_per_cycle", "ceiling")


def load(path):
    values = defaultdict(lambda: defaultdict(list))
    rates = defaultdict(list)
    with open(path) as f:
        run = json.load(f)
    for b in run["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b["run_name"].removesuffix("/manual_time")
        for counter in COUNTERS:
            if counter in b:
                values[counter][name].append(b[counter])
        if "bytes_per_second" in b:
            rates[name].append(b["bytes_per_second"])
    medians = {c: {n: statistics.median(v) for n, v in values[c].items()}
               for c in COUNTERS}
    return run["context"], medians, {k: max(v) for k, v in rates.items()}


def size_of(name):
    return int(name.split("/size:")[1].split("/")[0])


def key(impl, size, where, misalign):
    return f"memcmp/{impl}/size:{size}/diff:{where}/misalign:{misalign}"


def main():
    context, medians, rates = load(sys.argv[1])
    speedup, frozen, bpc, ceilings = (medians[c] for c in COUNTERS)
    ceiling = statistics.median(ceilings.values())
    sizes = sorted({size_of(n) for n in speedup if n.startswith("memcmp/")})
    print(f"{context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz")
    print("\nTAMBRIX_memcmp speed / plain loop speed "
          "(frozen earlier loop's in brackets, platform memcmp's in braces)")
    print(f"{'size':>8}  " + "  ".join(f"{w + '/' + m:>20}"
                                       for w in WHERE.values() for m in ("al", "mis")))
    for size in sizes:
        cells = []
        for where in WHERE:
            for misalign in (0, 1):
                k = key("tambrix", size, where, misalign)
                libc = speedup.get(key("platform", size, where, misalign))
                cell = f"{speedup[k]:5.2f} [{frozen[k]:4.2f}]" if k in speedup else "-"
                if libc:
                    cell += f" {{{libc:5.1f}}}"
                cells.append(f"{cell:>20}")
        print(f"{size:>8}  " + "  ".join(cells))

    print(f"\nceiling, half the byte loads a cycle measured: {ceiling:5.3f} bytes a cycle")
    print("bytes per cycle from 4 KiB up (share of the ceiling)")
    for size in (s for s in sizes if s >= 4096):
        cells = []
        for where in (0, 1):
            for misalign in (0, 1):
                b = bpc[key("tambrix", size, where, misalign)]
                cells.append(f"{b:5.3f} ({b / ceiling:4.0%})")
        print(f"{size:>8}  " + "  ".join(f"{c:>20}" for c in cells))

    def lowest(table, impl, pick):
        return min(v for n, v in table.items()
                   if n.startswith(f"memcmp/{impl}/") and pick(n))

    whole = ("diff:0/", "diff:1/")  # differences at the end and the middle
    large = lambda n: size_of(n) >= 4096 and any(w in n for w in whole)
    print("\nlowest against the plain loop, 1 to 16 bytes:      "
          f"{lowest(speedup, 'tambrix', lambda n: 1 <= size_of(n) <= 16):5.2f}")
    print("lowest against the frozen loop, 1 to 256 bytes:    "
          f"{lowest(frozen, 'tambrix', lambda n: 1 <= size_of(n) <= 256):5.2f}")
    print("lowest against the frozen loop, 4 KiB and up:      "
          f"{lowest(frozen, 'tambrix', large):5.2f}")
    print("lowest bytes per cycle, 4 KiB and up (end, middle): "
          f"{lowest(bpc, 'tambrix', large):5.3f}")
    print("frozen loop, bytes per cycle, 4 KiB and up:         "
          f"{min(bpc[n] / frozen[n] for n in bpc if n.startswith('memcmp/tambrix/') and large(n)):5.3f}")
    noise = [v for n, v in speedup.items() if n.startswith("memcmp/plain_loop/")]
    print(f"noise, plain loop against itself: {min(noise):5.2f} to {max(noise):5.2f}")

    print("\nwrapper time / direct call time")
    for name in sorted(n for n in speedup if "casecmp/tambrix" in n):
        print(f"  {name:<28} {1 / speedup[name]:5.3f}")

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
