#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Checks every load that TAMBRIX_memcmp makes, as valgrind's lackey sees
them, in the calls of the read_trace program:

    check_read_trace.py VALGRIND OBJCOPY PROGRAM [LIBRARY]

Each call must read exactly positions 0 to k of each block, where k is the
first difference or the count minus one: one byte per load, each position
of both blocks before any load of the next position.  A guard page sees a
read only where it crosses a page edge; this sees every byte that is read.
Exits 77 (skipped) where valgrind cannot be had.  The program, and the
shared library it uses if one is given, run as copies without their debug
information, which valgrind 3.19 cannot always read (clang's DWARF 5).
"""
import itertools
import os
import shutil
import subprocess
import tempfile
import sys


def skip(why):
    print(f"read trace: not checked: {why}")
    sys.exit(77)


def loads(trace):
    """(address, size) of each load in lackey's trace: lines " L a,s", and
    " M a,s" for an instruction that loads and stores."""
    for line in trace:
        if line[:2] in (" L", " M"):
            address, size = line[3:].split(",")
            yield int(address, 16), int(size)


def in_order(positions):
    """Whether the (position, block) loads go 0, 1, 2, ... with both blocks
    read at each position before any load of the next."""
    done = set()
    for (position, block), before in zip(positions, [(0, 0)] + positions):
        if position != before[0] and (
                position != before[0] + 1 or {1, 2} - done):
            return False
        if position != before[0]:
            done = set()
        done.add(block)
    return True


class Checker:
    def __init__(self, program, out):
        self.program, self.out = program, out
        self.calls = 0
        self.failures = []

    def marks(self):
        """Where the program's blocks and marks are, from the first line it
        prints, once it has printed it; before that, None."""
        self.out.seek(0)
        line = self.out.readline()
        if not line.endswith("\n"):
            return None
        words = line.split()
        if words[0] != "trace-marks":
            sys.exit(f"FAIL: {self.program} printed no marks")
        self.room, self.buf1, self.buf2, *self.tags, self.done = (
            int(word, 16) for word in words[1:])
        return True

    def region(self, address, size):
        """Which block's room a load touches, if any: 1, 2 or None."""
        for block, base in ((1, self.buf1), (2, self.buf2)):
            if address < base + self.room and address + size > base:
                return block
        return None

    def check(self, stream):
        # The program's calls come after it has printed its marks: loads
        # are held until the marks are known.
        held = []
        for load in stream:
            held.append(load)
            if len(held) % 4096 == 0 and self.marks():
                break
        else:
            if not self.marks():
                sys.exit(f"FAIL: {self.program} printed no marks")
        self.calls_in(itertools.chain(held, stream))

    def calls_in(self, stream):
        window = None  # [offsets and k + 1 from the tags, loads in the call]
        for address, size in stream:
            tag = self.tag(address)
            if tag is not None:
                which, value = tag
                if which == 0:
                    window = [[value], []]
                elif window is not None and len(window[0]) == which:
                    window[0].append(value)
            elif address == self.done and window is not None:
                if len(window[0]) == 3:
                    self.judge(*window)
                window = None
            elif window is not None and len(window[0]) == 3:
                block = self.region(address, size)
                if block is not None:
                    base = self.buf1 if block == 1 else self.buf2
                    window[1].append((block, address - base, size))

    def tag(self, address):
        for which, base in enumerate(self.tags):
            if base <= address < base + self.room:
                return which, address - base
        return None

    def judge(self, tags, seen):
        self.calls += 1
        off1, off2, last = tags[0], tags[1], tags[2] - 1
        want = {(1, off1 + i) for i in range(last + 1)} | \
               {(2, off2 + i) for i in range(last + 1)}
        problems = []
        if any(size != 1 for _, _, size in seen):
            problems.append("loads wider than a byte")
        positions = [(off - (off1 if b == 1 else off2), b) for b, off, _ in seen]
        got = {(b, off) for b, off, _ in seen}
        if got != want:
            problems.append("not exactly positions 0 to k of each block")
        # Both bytes of a position, in either order, before the next one.
        # Unoptimised code may read a byte again to return the difference.
        if not in_order(positions):
            problems.append("positions out of order")
        if problems and len(self.failures) < 10:
            self.failures.append(
                f"call {self.calls}: blocks at offsets {off1} and {off2}, "
                f"k = {last}: {'; '.join(problems)}; read "
                + " ".join(f"{'ab'[b - 1]}{p}" + (f"x{s}" if s != 1 else "")
                           for (p, b), (_, _, s) in zip(positions, seen)))
        elif problems:
            self.failures.append("")


def stripped(objcopy, files, folder):
    """Copies of files in folder without their debug information: a shared
    library under its SONAME, the name the program asks for."""
    copies = []
    for file in files:
        name = os.path.basename(file)
        if ".so." in name:
            name = name[:name.index(".so.") + 4] + name.split(".so.")[1].split(".")[0]
        copy = os.path.join(folder, name)
        subprocess.run([objcopy, "--strip-debug", file, copy], check=True)
        copies.append(copy)
    return copies


def main(valgrind, objcopy, program, *library):
    if shutil.which(valgrind) is None:
        skip(f"no valgrind ({valgrind}) to record the loads")
    with tempfile.TemporaryDirectory() as folder:
        program = stripped(objcopy, [program, *library], folder)[0]
        os.environ["LD_LIBRARY_PATH"] = folder
        trace(valgrind, program)


def trace(valgrind, program):
    # lackey writes its trace to its log, a pipe read as it comes; the
    # program's own output goes to a file, which tells where its marks are.
    read_end, write_end = os.pipe()
    with tempfile.NamedTemporaryFile("w") as out, open(out.name) as said:
        run = subprocess.Popen(
            [valgrind, "--tool=lackey", "--trace-mem=yes",
             f"--log-fd={write_end}", program],
            stdout=out, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end, errors="replace") as trace:
            checker = Checker(program, said)
            checker.check(loads(trace))
        status = run.wait()
        said.seek(0)
        words = said.read().split()
    if status != 0:
        sys.exit(f"FAIL: {program} under lackey exited with {status}")
    expected = int(words[words.index("trace-calls") + 1])
    if checker.calls != expected:
        sys.exit(f"FAIL: {checker.calls} calls traced, {expected} made")
    for failure in filter(None, checker.failures):
        print(f"FAIL: {failure}", file=sys.stderr)
    if checker.failures:
        sys.exit(f"FAIL: {len(checker.failures)} of {expected} calls read "
                 "other than positions 0 to k, a byte at a time, in order")
    print(f"ok: {expected} calls, each read exactly positions 0 to k of "
          "both blocks, a byte at a time, in increasing order")


if __name__ == "__main__":
    main(*sys.argv[1:])
