#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Each proof family's branch coverage of src/, measured by gcov on the
library built for it (TAMBRIX_COVERAGE: gcc, -O0 --coverage):

    check_coverage.py --gcov GCOV --source DIR --build DIR --work DIR
        --objects=OBJECT[;OBJECT...] PROGRAM=PATH... [--show] [FAMILY...]

Each family of FAMILIES below runs by itself, and writes its counters into
a folder of its own under the work folder (GCOV_PREFIX), which starts
empty: no family's counts add to another's.  Each must take every branch
of src/ both ways and call every function, but for those it names, each
with its reason.  A branch that a family stops taking both ways, or a
function it stops calling, fails the check, which names the family, the
line and the branch; so does a new path of the loop, until every family
reaches it or says why it does not.  A family whose program fails, or one
of whose tests does not run and pass, fails the check too.

Unoptimised, each byte's exit is a conditional jump of its own, and gcov
lists a line's branches in the order they come: a line that expands
TAMBRIX_STEP holds 32 of them, one a byte, and the report names the byte.
The check fails if such a line holds other than its macros' count of exits
(or a multiple of it, where an inlined function repeats the line), since
then the counts no longer tell the bytes apart.  --show prints every
branch's state for each family.  Without FAMILY arguments, all run.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

# Why a family leaves something out.
MEMCMP_ONLY = ("it calls TAMBRIX_memcmp alone: the wrappers' family calls "
               "the string wrappers")
WRAPPERS_ONLY = ("it calls the string wrappers alone: the other families "
                 "prove the loop")
DIFFERENCE_IN_EVERY_CALL = ("each of its calls has a difference within the "
                            "count: no call has a count of 0 or runs to the "
                            "count")

# The proof families, in one place: what runs each, and what each need not
# reach, with the reason.  "program" is one of the PROGRAM=PATH arguments,
# run with "args", if any; "tests" names GoogleTest tests of that program,
# each of which must run and pass.  "not called": functions of src/ that
# need not be called, nor their branches taken.  "one way": branches, named
# by the text of their line in src/, that need not be taken both ways.  A
# test that joins a family, or a new family, is added here.
FAMILIES = {
    "read trace": {
        "program": "read_trace",
        "not called": {
            "TAMBRIX_strcasecmp": MEMCMP_ONLY,
            "TAMBRIX_strncasecmp": MEMCMP_ONLY,
        },
    },
    "guarded sweeps": {
        "program": "tambrix_tests",
        "tests": [
            "Memcmp.ResultsOnGuardedReadOnlyBlocks",
            "Memcmp.FindsTheFirstDifferenceAtEveryPositionAndReadsNoFurther",
            "Memcmp.EqualBlocksAreReadExactlyToTheCount",
            "Memcmp.FindsTheFirstDifferenceDeepInLargeBlocks",
        ],
        "not called": {
            "TAMBRIX_strcasecmp": MEMCMP_ONLY,
            "TAMBRIX_strncasecmp": MEMCMP_ONLY,
        },
    },
    "difference kinds": {
        "program": "tambrix_tests",
        "tests": ["Memcmp.FindsEveryKindOfDifferenceAtEveryPosition"],
        "not called": {
            "TAMBRIX_strcasecmp": MEMCMP_ONLY,
            "TAMBRIX_strncasecmp": MEMCMP_ONLY,
        },
        "one way": {
            "if (n == 0)": DIFFERENCE_IN_EVERY_CALL,
            "if (head == n)": DIFFERENCE_IN_EVERY_CALL,
            "} while ((i += 4) < n);": DIFFERENCE_IN_EVERY_CALL,
            "return i == n ? 0 : compareFours(p1, p2, n, i);":
                DIFFERENCE_IN_EVERY_CALL,
        },
    },
    "wrappers": {
        "program": "wrapper_args",
        "not called": {
            "TAMBRIX_memcmp": WRAPPERS_ONLY,
            "compareWide": WRAPPERS_ONLY,
            "compareFours": WRAPPERS_ONLY,
        },
    },
}


class Source:
    """A source file of src/: its lines, the exits each macro of it
    expands to, and the extent of each function defined in it."""

    DEFINITION = re.compile(r"^[^\s#/}].*?\b(\w+)\(")
    MACRO = re.compile(r"^#define (\w+)\(")
    INVOKED = re.compile(r"\b([A-Z][A-Z0-9_]*)\s*\(")
    CONDITION = re.compile(r"\b(if|while|for)\s*\(|\?|&&|\|\|")

    def __init__(self, path, shown):
        self.path, self.shown = path, shown
        self.lines = path.read_text().split("\n")
        self.macros = {}  # name: its body, continuation lines joined
        self.functions = {}  # name: (first line, last line), from 1
        self.in_macro = set()
        number = 0
        while number < len(self.lines):
            text = self.lines[number]
            number += 1
            macro = self.MACRO.match(text)
            if macro:
                body = text
                while body.endswith("\\"):
                    self.in_macro.add(number)
                    body = body[:-1] + self.lines[number]
                    number += 1
                self.in_macro.add(number)
                self.macros[macro.group(1)] = body[macro.end():]
                continue
            definition = self.DEFINITION.match(text)
            if definition and not text.rstrip().endswith(";"):
                last = number  # to the brace that closes it
                while (last < len(self.lines) and self.lines[last - 1] != "}"
                       and not text.rstrip().endswith("}")):
                    last += 1
                self.functions[definition.group(1)] = (number, last)

    def exits(self, text, seen=()):
        """How many conditional exits text holds, its macros expanded."""
        count = len(self.CONDITION.findall(text))
        for name in self.INVOKED.findall(text):
            if name in self.macros and name not in seen:
                count += self.exits(self.macros[name], seen + (name,))
        return count

    def macro_exits(self, line):
        """The exits of a line that invokes a macro holding any, else 0."""
        text = self.lines[line - 1]
        if line in self.in_macro or not any(
                name in self.macros and self.exits(self.macros[name])
                for name in self.INVOKED.findall(text)):
            return 0
        return self.exits(text)

    def function(self, line):
        for name, (first, last) in self.functions.items():
            if first <= line <= last:
                return name
        return None

    def text(self, line):
        return self.lines[line - 1].strip()


def gcov_json(gcov, folder, name):
    """gcov's JSON reports of the object `name` in folder, whose .gcno (and
    .gcda, if the object ran) are there."""
    done = subprocess.run(
        [gcov, "--branch-probabilities", "--branch-counts", "--json-format",
         "--stdout", "--object-directory", str(folder), name],
        cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"check_coverage: {gcov} failed on {folder / name}:\n"
                 f"{done.stderr}")
    return [json.loads(line) for line in done.stdout.splitlines() if line]


def times(count):
    return "once" if count == 1 else f"{count} times"


def missed(source, line, function, pairs, per_copy):
    """What a line's branches lack, each run of bytes alike said once: the
    exits of a line of macros are one a byte, and an inlined function
    repeats its branches in each copy."""
    said = []
    for copy in range(len(pairs) // per_copy):
        ours = pairs[copy * per_copy:(copy + 1) * per_copy]
        where = f"{source.shown}:{line} `{source.text(line)}`"
        if len(pairs) > per_copy:
            where += (f", in copy {copy + 1} of {len(pairs) // per_copy} of "
                      f"the inlined {function}")
        runs = []  # [first, last, reached, count]: bytes alike
        for k, (a, b) in enumerate(ours):
            if a and b:
                continue
            if runs and runs[-1][1] == k - 1 and runs[-1][2] == bool(a or b):
                runs[-1][1] = k
                runs[-1][3] += a + b
            else:
                runs.append([k, k, bool(a or b), a + b])
        for first, last, reached, count in runs:
            what = ("never reached" if not reached else
                    f"taken one way only ({times(count)})" if first == last
                    else "each taken one way only")
            if source.macro_exits(line) > 1:
                bytes_ = (f"the exit of byte {first}" if first == last else
                          f"the exits of bytes {first} to {last}")
                said.append(f"{where}: {bytes_} of its {per_copy}: {what}")
            elif per_copy > 1:
                branches = (f"branch {first + 1}" if first == last else
                            f"branches {first + 1} to {last + 1}")
                said.append(f"{where}: {branches} of {per_copy}: {what}")
            else:
                said.append(f"{where}: {what}")
    return said


class Family:
    def __init__(self, name, entry, args):
        self.name, self.entry = name, entry
        self.folder = Path(args.work) / re.sub(r"\W+", "-", name)
        self.failures = []
        self.notes = []

    def run(self, args, programs):
        """Runs the family's program with its counters written under its own
        folder, and reads them: the arcs of each line, each function's
        calls."""
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        build = Path(args.build).resolve()
        env = dict(os.environ, GCOV_PREFIX=str(self.folder),
                   GCOV_PREFIX_STRIP=str(len(build.parts) - 1))
        if self.entry["program"] not in programs:
            program = self.entry["program"]
            sys.exit(f"check_coverage: the family {self.name} runs "
                     f"{program}: give {program}=PATH")
        command = [programs[self.entry["program"]], *self.entry.get("args", [])]
        tests = self.entry.get("tests", [])
        if tests:
            command.append("--gtest_filter=" + ":".join(tests))
        start = time.monotonic()
        done = subprocess.run(command, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True,
                              errors="replace")
        self.seconds = time.monotonic() - start
        if done.returncode != 0:
            tail = "\n".join(done.stdout.splitlines()[-30:])
            self.failures.append(f"{' '.join(command)} failed (exit status "
                                 f"{done.returncode}):\n{tail}")
        for test in tests:
            if not re.search(rf"^\[ +OK \] {re.escape(test)} ", done.stdout,
                             re.MULTILINE):
                self.failures.append(
                    f"the test {test} did not run and pass: was it renamed? "
                    "(the families are listed in FAMILIES, in "
                    f"{Path(__file__).name})")
        self.tests = len(tests)

        self.arcs, self.calls = {}, {}
        written = list(self.folder.rglob("*.gcda"))
        for obj in args.objects:
            rel = Path(obj).resolve().relative_to(build)
            gcda = self.folder / rel.with_suffix(".gcda")
            if not gcda.exists():
                # Not where the strip count put it: under a path that differs
                # from the build's (a symbolic link, say).
                found = [p for p in written if p.name == gcda.name]
                if len(found) == 1:
                    gcda = found[0]
            gcda.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(build / rel.with_suffix(".gcno"),
                        gcda.with_suffix(".gcno"))
            for report in gcov_json(args.gcov, gcda.parent, rel.name):
                for data in report["files"]:
                    path = Path(data["file"]).resolve()
                    for line in data["lines"]:
                        arcs = [b["count"] for b in line["branches"]]
                        if arcs:
                            self.arcs.setdefault(path, {}).setdefault(
                                line["line_number"], []).extend(arcs)
                    for function in data["functions"]:
                        self.calls[(path, function["start_line"])] = (
                            self.calls.get((path, function["start_line"]), 0)
                            + function["execution_count"])
        if not written:
            self.failures.append("no counters were written: did the program "
                                 "call the library?")

    def judge(self, sources):
        """Fails each branch the family should take both ways and does not,
        and each function it should call and does not."""
        self.total = self.both = self.excused = 0
        self.shown = []
        one_way = dict(self.entry.get("one way", {}))
        not_called = dict(self.entry.get("not called", {}))
        for reason_of, kind in ((one_way, "line"), (not_called, "function")):
            for name in reason_of:
                if kind == "line":
                    places = [(s, n) for s in sources.values()
                              for n in range(1, len(s.lines) + 1)
                              if s.text(n) == name]
                else:
                    places = [s for s in sources.values()
                              if name in s.functions]
                if len(places) != 1:
                    self.failures.append(
                        f"it names the {kind} `{name}`, which src/ holds "
                        f"{len(places)} times: FAMILIES must name each once")
        self.exported_calls = 0
        for path, source in sources.items():
            for name, (first, last) in source.functions.items():
                calls = [c for (p, start), c in self.calls.items()
                         if p == path and first <= start <= last]
                if not calls:
                    continue  # inlined everywhere: its branches speak for it
                if name.startswith("TAMBRIX_"):
                    self.exported_calls += sum(calls)
                if sum(calls) and name in not_called:
                    self.notes.append(f"{name} is called {sum(calls)} times, "
                                      "yet named as not called")
                elif not sum(calls) and name not in not_called:
                    self.failures.append(
                        f"{source.shown}:{first}: {name} is never called")
            arcs_of = self.arcs.get(path, {})
            copies = {}
            for line, arcs in arcs_of.items():
                exits = source.macro_exits(line)
                if exits and len(arcs) % (2 * exits):
                    sys.exit(
                        f"check_coverage: {source.shown}:{line} "
                        f"`{source.text(line)}` has {len(arcs)} branch arcs, "
                        f"not a multiple of twice its {exits} exits: gcov's "
                        "branches do not match the line's exits one for one, "
                        "so no report could name the byte (a condition "
                        "folded away, or a build that merges exits?)")
                if exits:
                    copies[source.function(line)] = len(arcs) // (2 * exits)
            for line in sorted(arcs_of):
                arcs = arcs_of[line]
                if len(arcs) % 2:
                    sys.exit(f"check_coverage: {source.shown}:{line} has an "
                             "odd number of branch arcs")
                function = source.function(line)
                text = source.text(line)
                reason = not_called.get(function) or one_way.get(text)
                pairs = list(zip(arcs[::2], arcs[1::2]))
                per_copy = len(pairs) // copies.get(function, 1)
                if not per_copy or len(pairs) % per_copy:
                    per_copy = len(pairs)
                marks = "".join("+" if a and b else "-" if a or b else "0"
                                for a, b in pairs)
                self.total += len(pairs)
                self.both += marks.count("+")
                if reason:
                    self.excused += len(pairs) - marks.count("+")
                else:
                    self.failures += missed(source, line, function, pairs,
                                            per_copy)
                if text in one_way and "-" not in marks and "0" not in marks:
                    self.notes.append(f"{source.shown}:{line} `{text}` is "
                                      "taken both ways, yet named as one way")
                self.shown.append(f"  {line:4} {marks:66} {text}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--gcov", required=True)
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--build", required=True, help="the build tree")
    parser.add_argument("--work", required=True,
                        help="a folder for the counts")
    parser.add_argument("--objects", required=True,
                        type=lambda s: s.split(";"),
                        help="the library's objects, separated by ;")
    parser.add_argument("--show", action="store_true",
                        help="print each branch's state: + both ways, "
                             "- one way, 0 never reached")
    parser.add_argument("items", nargs="+", metavar="PROGRAM=PATH|FAMILY")
    args = parser.parse_intermixed_args()
    programs = dict(item.split("=", 1) for item in args.items if "=" in item)
    names = [item for item in args.items if "=" not in item] or list(FAMILIES)
    unknown = [name for name in names if name not in FAMILIES]
    if unknown:
        sys.exit(f"check_coverage: no such family: {', '.join(unknown)}")
    top = Path(args.source).resolve()
    sources = {path.resolve(): Source(path, path.relative_to(top))
               for path in sorted((top / "src").rglob("*"))
               if path.suffix in (".c", ".cpp")}

    families = [Family(name, FAMILIES[name], args) for name in names]
    start = time.monotonic()
    workers = min(len(families), len(os.sched_getaffinity(0)))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        list(pool.map(lambda family: family.run(args, programs), families))
    seconds = time.monotonic() - start

    failed = False
    for family in families:
        family.judge(sources)
        plural = "" if family.tests == 1 else "s"
        tests = f", {family.tests} test{plural}" if family.tests else ""
        print(f"{family.name}: {family.both} of {family.total} branches of "
              f"src/ taken both ways ({family.excused} excused), "
              f"{family.exported_calls:,} calls{tests}, "
              f"{family.seconds:.2f} s")
        if args.show:
            print("\n".join(family.shown))
        for note in family.notes:
            print(f"  note: {note}")
        for failure in family.failures:
            print(f"  FAIL: {family.name}: {failure}")
        failed = failed or bool(family.failures)
    print(f"{len(families)} families in {seconds:.1f} s"
          f"{': FAILED' if failed else ''}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
