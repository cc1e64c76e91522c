#!/usr/bin/env python3
"""Prints speed ratios from one Google Benchmark JSON run.

  ratios.py RESULT.json [PLOT.dat]

Every ratio is between two timings of the same run: TAMBRIX_memcmp and the
platform's memcmp against the plain byte loop (above 1 is faster), and the
string wrappers against direct calls (1 is equal).  With repetitions, the
fastest of each benchmark's runs is used: interference from elsewhere on the
machine only ever slows a run down.  PLOT.dat, if given, receives throughput
against size for the plot.
"""
import json
import sys
from collections import defaultdict

WHERE = {0: "end", 1: "middle", 2: "first"}


def load(path):
    times = defaultdict(list)
    rates = defaultdict(list)
    with open(path) as f:
        run = json.load(f)
    for b in run["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b["run_name"]
        times[name].append(b["real_time"])
        if "bytes_per_second" in b:
            rates[name].append(b["bytes_per_second"])
    return (run["context"], {k: min(v) for k, v in times.items()},
            {k: max(v) for k, v in rates.items()})


def key(impl, size, where, misalign):
    return f"memcmp/{impl}/size:{size}/diff:{where}/misalign:{misalign}"


def main():
    context, times, rates = load(sys.argv[1])
    sizes = sorted({int(n.split("/size:")[1].split("/")[0])
                    for n in times if n.startswith("memcmp/")})
    print(f"{context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz")
    print("\nTAMBRIX_memcmp speed / plain loop speed (platform memcmp in brackets)")
    print(f"{'size':>8}  " + "  ".join(f"{w + '/' + m:>15}"
                                       for w in WHERE.values() for m in ("al", "mis")))
    for size in sizes:
        cells = []
        for where in WHERE:
            for misalign in (0, 1):
                base, ours, libc = (times.get(key(impl, size, where, misalign))
                                    for impl in ("plain_loop", "tambrix", "platform"))
                if base and ours:
                    context_ratio = f"{base / libc:6.2f}" if libc else "     -"
                    cells.append(f"{base / ours:5.2f} [{context_ratio}]")
                else:
                    cells.append(f"{'-':>15}")
        print(f"{size:>8}  " + "  ".join(cells))

    print("\nwrapper time / direct call time")
    for name in sorted(n for n in times if "/tambrix/" in n and "casecmp" in n):
        direct = name.replace("/tambrix/", "/direct/")
        if direct in times:
            print(f"  {name:<28} {times[name] / times[direct]:5.3f}")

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
