#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Prints speed ratios and bytes per cycle from one Google Benchmark run.

  ratios.py RESULT.json [PLOT.dat]

This prints the median of each counter over the repetitions (bench/README.md
says what each means): TAMBRIX_memcmp and the platform's memcmp against the
plain byte loop and the frozen loop, a short table of TAMBRIX_memcmp
against the plain loop and the platform's memcmp, the plain loop against
itself (the noise), the frozen loop's copy against it (the noise of its ratio), bytes
per cycle from 4 KiB up as a share of the ceiling, and the string wrappers'
time over direct calls'.  PLOT.dat, if given, receives throughput against
size for the plot.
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


def verdicts(ceiling, speedup, frozen, bpc, noise, copy):
    """The speed goals, each with its verdict: on a core that loads three
    bytes a cycle, 0.93 of the ceiling at 64 KiB and 0.95 at 4 KiB; on one
    that loads two, no slower than the frozen loop from 4 KiB up; at every
    size from 1 to 256 bytes, 0.97 of the frozen loop; from 1 to 16 bytes,
    no slower than the plain loop (0.97, the noise allowed).  Beside the
    short blocks' verdict, the lowest cell of identical code: the frozen
    loop's copy against it."""
    def share(size):
        return min(v for n, v in bpc.items() if n.startswith("memcmp/tambrix/")
                   and size_of(n) == size and "diff:2/" not in n) / ceiling

    def lowest(table, low, high):
        return min(v for n, v in table.items() if n.startswith("memcmp/tambrix/")
                   and low <= size_of(n) <= high and "diff:2/" not in n)

    loads = round(2 * ceiling)
    print(f"\nverdicts (this core loads {2 * ceiling:.2f} bytes a cycle: "
          f"{loads} loads)")
    checks = []
    if loads >= 3:
        checks += [(f"64 KiB at {share(65536):4.2f} of the ceiling", share(65536) >= 0.93, "0.93"),
                   (f"4 KiB at {share(4096):4.2f} of the ceiling", share(4096) >= 0.95, "0.95")]
    else:
        big = lowest(frozen, 4096, 1 << 20)
        checks += [(f"4 KiB and up at {big:4.2f} of the frozen loop", big >= 0.97, "0.97")]
    small = lowest(frozen, 1, 256)
    checks += [(f"1 to 256 bytes at {small:4.2f} of the frozen loop or more "
                f"(its copy {copy:4.2f})",
                small >= 0.97, "0.97")]
    short = lowest(speedup, 1, 16)
    checks += [(f"1 to 16 bytes at {short:4.2f} of the plain loop or more "
                f"(noise {min(noise):4.2f} to {max(noise):4.2f})", short >= 0.97, "0.97")]
    for what, ok, goal in checks:
        print(f"  {'PASS' if ok else 'FAIL'}: {what} (goal {goal})")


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

    # The platform's memcmp is outside the library's contract (it reads whole
    # vectors, past the first difference): shown for context, never judged.
    print("\nat a glance, aligned, difference at the end: TAMBRIX_memcmp against "
          "the plain loop (above 1 is faster),\nthe platform memcmp against "
          "TAMBRIX_memcmp (times faster), TAMBRIX_memcmp's bytes a cycle")
    print(f"{'size':>8}  {'plain':>5}  {'platform':>8}  {'B/cyc':>5}")
    for size in (1, 16, 64, 256, 4096, 65536, 1 << 20):
        k, libc = key("tambrix", size, 0, 0), key("platform", size, 0, 0)
        if k in speedup and libc in speedup:
            print(f"{size:>8}  {speedup[k]:5.2f}  {speedup[libc] / speedup[k]:8.1f}"
                  f"  {bpc[k]:5.3f}")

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
    short_whole = lambda n: 1 <= size_of(n) <= 256 and any(w in n for w in whole)
    copy = lowest(frozen, "frozen_copy", short_whole)
    print("its copy against it, 1 to 256 bytes (end, middle): "
          f"{copy:5.2f}")
    print("lowest against the frozen loop, 4 KiB and up:      "
          f"{lowest(frozen, 'tambrix', large):5.2f}")
    print("lowest bytes per cycle, 4 KiB and up (end, middle): "
          f"{lowest(bpc, 'tambrix', large):5.3f}")
    print("frozen loop, bytes per cycle, 4 KiB and up:         "
          f"{min(bpc[n] / frozen[n] for n in bpc if n.startswith('memcmp/tambrix/') and large(n)):5.3f}")
    noise = [v for n, v in speedup.items() if n.startswith("memcmp/plain_loop/")]
    print(f"noise, plain loop against itself: {min(noise):5.2f} to {max(noise):5.2f}")

    verdicts(ceiling, speedup, frozen, bpc, noise, copy)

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
