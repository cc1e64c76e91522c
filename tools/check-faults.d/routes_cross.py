# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults on the routes by which a cross build's users take tambrix, for
the consumers of the Linux cross presets (tests/consumers_cross.cmake):
the toolchain files, the CMake package's version file and the .pc file.
Every fault runs all the consumers of all six presets, so that one control
serves them all and each log shows every consumer that the fault fails."""
from faultlib import Fault

PRESETS = "aarch64 armhf i686 riscv64 powerpc s390x"
BUILD = f"for p in {PRESETS}; do cmake --preset $p >/dev/null; done"
CHECK = f"""status=0
for p in {PRESETS}; do
    ctest --test-dir build/$p -R '^consumer[.]' --no-tests=error \\
        --output-on-failure -j 2 || status=1
done
exit $status"""

CROSS = "cmake/toolchains/debian-cross.cmake"
INSTALL = "cmake/install.cmake"
VERSION_FILE = ("write_basic_package_version_file("
                "${PROJECT_BINARY_DIR}/tambrixConfigVersion.cmake\n"
                "  COMPATIBILITY SameMajorVersion")


def fault(name, models, edits, says):
    return Fault(name, models, edits, build=BUILD, check=CHECK, says=says)


FAULTS = [
    fault("cross toolchain: CMAKE_PREFIX_PATH not a root",
          "the cross toolchain files search the target's sysroot alone, so "
          "that find_package finds no tambrix installed under a prefix",
          [(CROSS, "/usr/${TAMBRIX_CROSS_TRIPLE} ${CMAKE_PREFIX_PATH})",
            "/usr/${TAMBRIX_CROSS_TRIPLE})")],
          says=r'provided by "tambrix"'),
    fault("cross toolchain: the build machine's packages found",
          "the cross toolchain files leave find_package's root path mode at "
          "CMake's default, BOTH, so that packages of the build machine's "
          "own prefixes serve a cross build",
          [(CROSS, "set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)\n", "")],
          says="find_package took the package for the build machine|"
               "considered but not accepted"),
    fault("version file for any word size",
          "the package's version file made ARCH_INDEPENDENT, so that an "
          "x86-64 package serves an i686 build and the other way round",
          [(INSTALL, VERSION_FILE, VERSION_FILE + " ARCH_INDEPENDENT")],
          says="file in wrong format|file format not recognized|incompatible"),
    fault("version file with the build machine's word size",
          "the version file written with a pointer size of 8 whatever the "
          "target's, as a build machine of x86-64 has it",
          [(INSTALL, VERSION_FILE, "set(CMAKE_SIZEOF_VOID_P 8)\n" + VERSION_FILE)],
          says=r"considered but not accepted.*\(64bit\)"),
    fault(".pc file names the build machine's /usr",
          "the installed .pc file says prefix=/usr wherever it is installed, "
          "so that pkg-config gives the build machine's folders",
          [(INSTALL, "set(TAMBRIX_PC_PREFIX [[${TAMBRIX_PC_RELATIVE}]])",
            "set(TAMBRIX_PC_PREFIX /usr)")],
          says="tambrix/str.h: No such file"),
]
