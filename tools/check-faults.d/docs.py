# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults in what a user reads and runs first: the README's quick start and
its pinned release, NEWS's release commits, and the manual pages' footer."""
from faultlib import Fault, ctest

RELEASE = "266134656cddca9332d1a0500128c4ef6fa76d05"
# A commit of 0.2.0 on a branch, merged into main after it: not the release.
BRANCH_COMMIT = "758d07e821fc6480de34e44e0b8884b219a1421a"
PREVIOUS_RELEASE = "bc223b6f301dbb27bb07c6de6f95b8c8c29ca8cc"


def readme(name, models, edits, only, says):
    return Fault(name, models, edits, check=f"tools/check-readme --only '{only}'",
                 says=says)


FAULTS = [
    readme("README: the pin is not the release's commit", "FetchContent "
           "pinned to a commit of the release's branch, not the one NEWS names",
           [("README.md", f"GIT_TAG {RELEASE}", f"GIT_TAG {BRANCH_COMMIT}")],
           "FetchContent_Declare", r"not [0-9a-f]{40}, the commit that NEWS names for 0\.2\.0"),
    readme("NEWS: the release's commit of another version", "NEWS and the "
           "README naming 0.1.0's commit for 0.2.0",
           [("README.md", f"GIT_TAG {RELEASE}", f"GIT_TAG {PREVIOUS_RELEASE}"),
            ("NEWS", f"  * The release is commit {RELEASE}, tag v0.2.0.",
             f"  * The release is commit {PREVIOUS_RELEASE}, tag v0.2.0.")],
           "FetchContent_Declare", r"the commit NEWS names for 0\.2\.0 is version 0\.1\.0"),
    readme("README: hello.c compiled without the library", "the quick "
           "start's compile line asking pkg-config for the flags alone",
           [("README.md", "$(pkg-config --cflags --libs tambrix)",
             "$(pkg-config --cflags tambrix)")],
           "hello.c", r"FAIL: README.md:\d+ \(sh\): .*exited"),
    Fault("man: the footer left to the formatter", "an empty .Os, which "
          "groff prints as BSD on Linux",
          [("man/TAMBRIX_memcmp.3", ".Os tambrix\n", ".Os\n")],
          says="does not name tambrix", **ctest("tests", r"^man\.lint$", "start_files")),
]
