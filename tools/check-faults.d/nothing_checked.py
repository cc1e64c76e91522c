# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults for the checks that no check passes by judging nothing: a tool
missing where every check must run (TAMBRIX_REQUIRE_ALL_CHECKS), a preset
gone from the presets files or from CI, a sanitizer or valgrind that no
longer reports or fails on a planted error, a file out of format or a
public header that is not C89 in a folder that no list names."""
from faultlib import Fault, build_of, ctest

REQUIRE = "TAMBRIX_REQUIRE_ALL_CHECKS=1"
# The header checks as checks.py builds them, so that they share its control.
HEADERS = ("cmake --build build/tests --target header_c90 header_c99 header_c11 "
           "header_c17 header_cxx11 header_cxx14 header_cxx17 header_cxx20")
PRESETS = "cmake -DSOURCE=\"$PWD\" -P tests/check_presets.cmake"
WORKFLOW = """    {{
      "name": "{0}",
      "steps": [
        {{"type": "configure", "name": "{1}"}},
        {{"type": "build", "name": "{1}"}},
        {{"type": "test", "name": "{1}"}}
      ]
    }}"""


def workflow(name, steps=None):
    """checks.json's workflow preset NAME, whose steps are those of STEPS."""
    return WORKFLOW.format(name, steps or name)


def required(name, models, edits, configure, says):
    """A configure, fresh (found programs are cached), where every check
    must run: it must fail, naming the program and its package."""
    folder = f"build/required-{name.split(':')[1].strip().split()[0]}"
    return Fault(name, models, edits, says=says,
                 check=f"rm -rf {folder}\n{REQUIRE} cmake {configure} -B {folder} >/dev/null")


def canary(name, models, edits, preset, says):
    """A planted error that a sanitizer or valgrind build must report and
    fail on, run as its preset runs the suite."""
    return Fault(name, models, edits, says=says,
                 build=f"cmake --preset {preset} >/dev/null\n"
                       f"cmake --build build/{preset} --target canary",
                 check=f"ctest --preset {preset} -R '^canary\\.' --no-tests=error")


FAULTS = [
    # A program that a check needs, missing where every check must run.
    required("required: valgrind for the read trace", "valgrind not found "
             "(its find renamed), so that read_trace would skip",
             [("tests/CMakeLists.txt",
               "tambrix_find_check_program(TAMBRIX_VALGRIND read_trace valgrind valgrind)",
               "tambrix_find_check_program(TAMBRIX_VALGRIND read_trace valgrind valgrind-gone)")],
             "-S . -G Ninja -DBUILD_TESTING=ON -DTAMBRIX_TEST_INSTALL=ON",
             r"read_trace cannot run: no valgrind-gone \(Debian: valgrind\)"),
    required("required: clang-format for the format check", "clang-format not "
             "found (its find renamed), so that the format test would be left out",
             [("tests/style.cmake",
               "TAMBRIX_CLANG_FORMAT format clang-format clang-format)",
               "TAMBRIX_CLANG_FORMAT format clang-format clang-format-gone)")],
             "--preset tidy",
             r"format cannot run: no clang-format-gone \(Debian: clang-format\)"),
    Fault("required: MinGW-w64 for the README's Windows snippet", "the MinGW "
          "compiler misnamed, so that check-readme would skip the block",
          [("tools/check-readme", 'MINGW = "x86_64-w64-mingw32-gcc-posix"',
            'MINGW = "x86_64-w64-mingw32-gcc-gone"')],
          check=f"{REQUIRE} tools/check-readme --only TARGET_RUNTIME_DLLS",
          says=r"FAIL: README.md:\d+ \(cmake\): cannot run: no MinGW-w64 compilers"),
    # The presets that CI runs, and those that the documents name.
    Fault("presets: a documented preset gone", "the coverage workflow preset "
          "removed from checks.json",
          [("cmake/presets/checks.json", workflow("coverage") + ",\n", "")],
          check=PRESETS, says="coverage, which the documents name, is not in the presets files"),
    Fault("presets: a preset no document names", "a ubsan workflow preset "
          "added, which CI would never run",
          [("cmake/presets/checks.json", workflow("tidy") + "\n",
            workflow("tidy") + ",\n" + workflow("ubsan", "asan-clang") + "\n")],
          check=PRESETS, says="ubsan is in the presets files, but neither"),
    Fault("presets: CI no longer runs one", "tidy dropped from .ci/run's list",
          [(".ci/run", "coverage tidy \\\n", "coverage \\\n")],
          check=PRESETS, says="tidy, which the documents name, is not run by name in .ci/run"),
    # The sanitizers and valgrind, on their planted errors.
    canary("canary: AddressSanitizer dropped", "address gone from the "
           "sanitize presets' TAMBRIX_SANITIZE",
           [("cmake/presets/base.json", '"TAMBRIX_SANITIZE": "address,undefined"',
             '"TAMBRIX_SANITIZE": "undefined"')],
           "asan-gcc", "canary.address .*let the run pass"),
    canary("canary: UBSan recovers", "-fno-sanitize-recover=all dropped, so "
           "that UBSan reports and the run passes",
           [("cmake/sanitize.cmake", "\n    -fno-sanitize-recover=all -fno-omit-frame-pointer",
             "\n    -fno-omit-frame-pointer")],
           "asan-clang", "runtime error: signed integer overflow.*let the run pass"),
    canary("canary: ThreadSanitizer not compiled in", "-fsanitize dropped from "
           "the compile flags, kept for the link",
           [("cmake/sanitize.cmake", "set(TAMBRIX_SANITIZE_FLAGS -fsanitize=${TAMBRIX_SANITIZE}\n",
             "set(TAMBRIX_SANITIZE_FLAGS\n")],
           "tsan", "canary.thread .*let the run pass"),
    canary("canary: valgrind errors do not fail", "--error-exitcode=1 dropped "
           "from the valgrind preset's wrapper",
           [("cmake/presets/checks.json", '"valgrind;--error-exitcode=1;', '"valgrind;')],
           "valgrind", "Invalid read of size 1.*let the run pass"),
    canary("canary: the fuzzer's AddressSanitizer dropped", "address gone from "
           "the fuzz preset's TAMBRIX_SANITIZE",
           [("cmake/presets/checks.json", '"address,undefined,fuzzer-no-link"',
             '"undefined,fuzzer-no-link"')],
           "fuzz", "canary.address .*let the run pass"),
    # Files in folders that no list named.
    Fault("format: a header of src/", "a new src/probe.h out of format",
          [("src/probe.h", None, "int probe( void );\n")],
          says="src/probe.h", **ctest("tidy", r"^format$", None)),
    Fault("format: a program of tools/", "a new tools/probe.c out of format",
          [("tools/probe.c", None, "int main(void) { return 0; }\n")],
          says="tools/probe.c", **ctest("tidy", r"^format$", None)),
    Fault("header: a new public header not C89", "include/tambrix/probe.h "
          "with a // comment",
          [("include/tambrix/probe.h", None,
            "#ifndef TAMBRIX_PROBE_H\n#define TAMBRIX_PROBE_H\n"
            "// A C++ comment, which C89 does not have.\n"
            "int TAMBRIX_probe(void);\n#endif\n")],
          build=build_of("tests", None), check=HEADERS, says="header_c90.*probe"),
]
