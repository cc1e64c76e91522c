# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults for tools/every-cmake: what only the oldest CMake the project
declares, or only the newest CMake or Meson, refuses, and a consumer that
slips back to this machine's CMake or Meson, which would leave a version
unjudged."""
from faultlib import Fault

CHECK = "tools/every-cmake"
VERSION_LINES = ('string(REGEX REPLACE "\\\\.$" "" tambrix_version "${tambrix_version}")\n')


def every_cmake(name, models, edits, says):
    return Fault(name, models, edits, check=CHECK, says=says)


FAULTS = [
    every_cmake("every-cmake: a CMake 3.25 command below the declared floor",
                "the version read in a block(), which CMake 3.25 brought, while "
                "CMakeLists.txt declares 3.21",
                [("CMakeLists.txt", VERSION_LINES,
                  "block()\nendblock()\n" + VERSION_LINES)],
                r"Unknown CMake command \"block\""),
    every_cmake("every-cmake: the package's config on pre-3.5 policies",
                "the installed config file asks for the policies of CMake 3.1, "
                "which CMake 4 no longer has",
                [("cmake/tambrixConfig.cmake.in", "@PACKAGE_INIT@\n",
                  "@PACKAGE_INIT@\ncmake_policy(VERSION 3.1)\n")],
                r"Compatibility with CMake < 3\.5 has been removed"),
    every_cmake("every-cmake: staged installs by this machine's CMake",
                "the staged installs configured by the CMake running the suite, "
                "not the one named for the consumers",
                [("tests/CMakeLists.txt",
                  "COMMAND ${TAMBRIX_CONSUMER_CMAKE} -DSOURCE=${PROJECT_SOURCE_DIR}",
                  "COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}")],
                r"configured by another CMake than 3\.21\.0"),
    every_cmake("every-cmake: the Meson consumers built by the system's Meson",
                "meson-check.sh runs the meson on PATH, not the one it is given",
                [("tests/consumer/meson-check.sh", '"$meson" ', "meson ")],
                r"not configured by Meson 1\.13\.1"),
]
