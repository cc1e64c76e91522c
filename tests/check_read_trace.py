#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Checks every load that TAMBRIX_memcmp makes, as valgrind's lackey sees
them, in the calls of the read_trace program:

    check_read_trace.py VALGRIND OBJCOPY PROGRAM [LIBRARY]

The program's cases are shared between as many traces as there are cores,
up to four, each run by a copy of this script (--shard=S/K) and judged by
itself.

Each call must read exactly positions 0 to k of each block, where k is the
first difference or the count minus one: one byte per load, each position
of both blocks before any load of the next position, and none read again
but position k.  valgrind's own optimisation of the code it runs is off,
as it drops a load whose value goes unused: such a load still reads.  Nothing at or past
the count is read, even where the blocks differ there.  A guard page sees a
read only where it crosses a page edge; this sees every byte that is read,
in both blocks' rooms, from well before each block to well past its end.
Exits 77 (skipped) where valgrind cannot be had.  The program, and the
shared library it uses if one is given, run as copies without their debug
information, which valgrind 3.19 cannot always read (clang's DWARF 5).

lackey writes a line for every instruction and for every load or store,
each with a write of its own: that is most of the test's time.  The trace
is read from a pipe in large pieces, pausing while little has come, and
only its loads are looked at; the loads of a call that reads the bytes of
each position in the same order are judged by a single comparison.
"""
import fcntl
import itertools
import os
import re
import shutil
import subprocess
import tempfile
import sys
import time


def skip(why):
    print(f"read trace: not checked: {why}")
    sys.exit(77)


# A load in lackey's trace: a line " L a,s", or " M a,s" for an instruction
# that loads and stores.  Looking for the line's start, not for "^", is
# what keeps the search quick.
LOAD = re.compile(rb"\n [LM] ([0-9a-f]+),([0-9]+)")


def pieces(trace):
    """The trace, read from a pipe, in pieces that each start with the
    newline before a line and end at a line's end."""
    rest = b"\n"
    while True:
        piece = os.read(trace, 1 << 20)
        if not piece:
            break
        # lackey writes a line at a time: waking for each would cost more
        # than the rest of the test.  The pipe holds what comes meanwhile.
        if len(piece) < 1 << 16:
            time.sleep(0.01)
        piece = rest + piece
        end = piece.rfind(b"\n")
        rest = piece[end:]
        yield piece[:end]
    yield rest


def first_wrong(seen, last):
    """Where the (block, position, size) loads stop reading positions 0 to
    last, one byte per load, both blocks at each position before any load
    of the next: the index of the first wrong load, len(seen) if a load is
    missing at the end, or None if all is right.  Only the last position's
    bytes may be read again: unoptimised code does so to return the
    difference."""
    at, blocks = 0, set()
    for index, (block, position, size) in enumerate(seen):
        if size != 1:
            return index
        if position == at + 1 and len(blocks) == 2:
            at, blocks = position, set()
        elif position != at or (block in blocks and at != last):
            return index
        blocks.add(block)
    if (at, len(blocks)) == (last, 2) if seen else last < 0:
        return None
    return len(seen)


def problems(seen, last):
    """What is wrong with the loads of a call that first_wrong rejects."""
    said = []
    if any(size != 1 for _, _, size in seen):
        said.append("loads wider than a byte")
    if {(b, p) for b, p, _ in seen} != {
            (b, p) for b in (1, 2) for p in range(last + 1)}:
        said.append("not exactly positions 0 to k of each block")
    if first_wrong([(b, p, 1) for b, p, _ in seen if p <= last],
                   last) is not None:
        said.append("positions out of order, or read again")
    return "; ".join(said)


class Checker:
    def __init__(self, program, out):
        self.program, self.out = program, out
        self.calls = 0
        self.failures = []

    def marks(self):
        """Where the program's rooms and marks are, from the first line it
        prints, once it has printed it; before that, None."""
        self.out.seek(0)
        line = self.out.readline()
        if not line.endswith("\n"):
            return None
        words = line.split()
        if words[0] != "trace-marks":
            sys.exit(f"FAIL: {self.program} printed no marks")
        self.room, self.base, *self.tags, self.done = (
            int(word, 16) for word in words[1:])
        return True

    def check(self, trace):
        # The program's calls come after it has printed its marks: the
        # trace is held until the marks are known.
        held = []
        for piece in trace:
            held.append(piece)
            if self.marks():
                break
        else:
            if not self.marks():
                sys.exit(f"FAIL: {self.program} printed no marks")
        self.calls_in(itertools.chain(held, trace))

    def calls_in(self, trace):
        """Reads the loads from the first tag of a call to its end marker:
        the tags give where the blocks are and k + 1, and every load in
        either room is one of the call's."""
        base, room, done = self.base, self.room, self.done
        rooms = base + 2 * room
        tag1, tag2, tag_last = self.tags
        tags, seen, wide = [], None, {}
        for piece in trace:
            for address, size in LOAD.findall(piece):
                address = int(address, 16)
                if seen is not None and base <= address < rooms:
                    if size != b"1":
                        wide[len(seen)] = int(size)
                    seen.append(address - base)
                elif tag1 <= address < tag1 + 2 * room:
                    tags, seen = [address - tag1], None
                elif tag2 <= address < tag2 + 2 * room and len(tags) == 1:
                    tags.append(address - tag2)
                elif tag_last <= address < tag_last + room and len(tags) == 2:
                    tags.append(address - tag_last)
                    seen, wide = [], {}
                elif address == done and seen is not None:
                    self.judge(tags, seen, wide)
                    tags, seen = [], None

    def judge(self, tags, seen, wide):
        """Judges the offsets in the rooms that a call read, one byte each
        but for those in wide (index: size)."""
        self.calls += 1
        off1, off2, last = tags[0], tags[1], tags[2] - 1
        # Most calls read the bytes of each position in the same order.
        if not wide and len(seen) == 2 * (last + 1):
            if seen[0::2] == list(range(off1, off1 + last + 1)) and \
                    seen[1::2] == list(range(off2, off2 + last + 1)):
                return
            if seen[1::2] == list(range(off1, off1 + last + 1)) and \
                    seen[0::2] == list(range(off2, off2 + last + 1)):
                return
        room = off1 // self.room
        positions = [(1, offset - off1, wide.get(index, 1))
                     if offset // self.room == room
                     else (2, offset - off2, wide.get(index, 1))
                     for index, offset in enumerate(seen)]
        wrong = first_wrong(positions, last)
        if wrong is None:
            return
        if len(self.failures) < 10:
            # The loads around the first wrong one: a call may read
            # thousands of bytes right before it.
            start = max(0, wrong - 24)
            self.failures.append(
                f"call {self.calls}: blocks at offsets {off1} and {off2} of "
                f"the rooms, k = {last}: {problems(positions, last)}; read "
                + ("... " if start else "")
                + " ".join(f"{'ab'[b - 1]}{p}" + (f"x{s}" if s != 1 else "")
                           for b, p, s in positions[start:wrong + 24])
                + (" ..." if wrong + 24 < len(positions) else ""))
        else:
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


def main(*args):
    if args[0].startswith("--shard="):
        return check_shard(args[0][len("--shard="):], *args[1:])
    if shutil.which(args[0]) is None:
        skip(f"no valgrind ({args[0]}) to record the loads")
    # The tracer runs a program at a fraction of its speed, on one core:
    # copies of this script share the cases, each tracing every K-th.
    try:
        cores = len(os.sched_getaffinity(0))
    except AttributeError:
        cores = os.cpu_count() or 1
    shards = max(1, min(cores, 4))
    runs = [subprocess.Popen([sys.executable, __file__, f"--shard={s}/{shards}",
                              *args], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True,
                             errors="replace")
            for s in range(shards)]
    said = [run.communicate()[0] for run in runs]
    statuses = [run.returncode for run in runs]
    if all(status == 77 for status in statuses):
        print(said[0], end="")
        sys.exit(77)
    calls = [re.search(r"^ok: (\d+) calls", out, re.M) for out in said]
    if any(statuses) or not all(calls):
        for s, out in enumerate(said):
            print(f"--- cases {s} of every {shards}:\n{out}", end="")
        sys.exit("FAIL: the calls of "
                 + ", ".join(f"{s}/{shards}" for s in range(shards)
                             if statuses[s] or not calls[s]))
    print(f"ok: {sum(int(c.group(1)) for c in calls)} calls, in {shards} "
          "traces, each read exactly positions 0 to k of both blocks, a byte "
          "at a time, in increasing order")


def check_shard(shard, valgrind, objcopy, program, *library):
    if shutil.which(valgrind) is None:
        skip(f"no valgrind ({valgrind}) to record the loads")
    with tempfile.TemporaryDirectory() as folder:
        program = stripped(objcopy, [program, *library], folder)[0]
        os.environ["LD_LIBRARY_PATH"] = folder
        trace(valgrind, program, shard)


def trace(valgrind, program, shard):
    # lackey writes its trace to its log, a pipe read as it comes; the
    # program's own output goes to a file, which tells where its marks are.
    read_end, write_end = os.pipe()
    if hasattr(fcntl, "F_SETPIPE_SZ"):
        try:
            fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 1 << 20)
        except OSError:
            pass  # the system's limit is lower: it only takes longer
    with tempfile.NamedTemporaryFile("w") as out, open(out.name) as said:
        run = subprocess.Popen(
            [valgrind, "--tool=lackey", "--basic-counts=no",
             "--vex-iropt-level=0", "--trace-mem=yes", f"--log-fd={write_end}",
             program, shard],
            stdout=out, pass_fds=(write_end,))
        os.close(write_end)
        try:
            checker = Checker(program, said)
            checker.check(pieces(read_end))
        finally:
            os.close(read_end)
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
