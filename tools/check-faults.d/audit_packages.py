# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults in the packages' fields and builds that the package checks see:
the RPM tree's compilers, Installed-Size, the runtime RPM's SONAME, the
-dev package's section (tools/check-packages); CI's package step without
the distribution's flags (tools/check-packages, where every check must
run); SOURCE_DATE_EPOCH ignored (tools/reproducible-packages)."""
from faultlib import Fault, package_fault

PACKAGES = "cmake/packaging/packages.cmake"
RPM_CACHE = "tambrix_write_initial_cache(${packaging}/rpm-cache.cmake\n  "
# .ci/run's package step, as CI runs it, where every check must run.
CI_PACKAGE_STEP = (
    "unset CFLAGS CXXFLAGS LDFLAGS\n"
    "sed -n '/^step \"packages, with Debian/,/^)$/p' .ci/run | sed 1d >build/ci-package-step\n"
    "grep -q 'tools/check-packages build/package' build/ci-package-step\n"
    "TAMBRIX_REQUIRE_ALL_CHECKS=1 bash -eu build/ci-package-step")


def package(name, models, edits, says):
    return package_fault(name, models, edits, says, "package-flags")


FAULTS = [
    package_fault("packages: the RPM tree's compilers not the Debian tree's",
                  "the RPM tree's initial cache without the compilers, so that "
                  "with clang asked for the RPMs are built by cc",
                  [(PACKAGES, RPM_CACHE + "CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_BUILD_TYPE",
                    RPM_CACHE + "CMAKE_BUILD_TYPE")],
                  "the RPM tree's CMAKE_C_COMPILER is '/usr/bin/cc', the Debian tree's "
                  "'/usr/bin/clang'", "package-clang",
                  configure="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"),
    package("packages: Installed-Size rounded down", "each file's KiB rounded "
            "down in the Debian packages' Installed-Size",
            [("cmake/packaging/cpack_finish.cmake",
              'math(EXPR size "${size} + (${bytes} + 1023) / 1024")',
              'math(EXPR size "${size} + ${bytes} / 1024")')],
            r"Installed-Size \d+, where its files count \d+ KiB"),
    package("packages: the runtime RPM provides no SONAME", "rpm's automatic "
            "Provides turned off for the runtime RPM",
            [(PACKAGES, "set(CPACK_RPM_PACKAGE_LICENSE MIT)",
              "set(CPACK_RPM_PACKAGE_LICENSE MIT)\nset(CPACK_RPM_RUNTIME_PACKAGE_AUTOPROV 0)")],
            r"tambrix: no 'Provides: libtambrix\.so\.0"),
    package("packages: the -dev package in section libs", "libtambrix-dev "
            "given the runtime package's section",
            [(PACKAGES, "set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)",
              "set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libs)")],
            r"libtambrix-dev_.*no 'Section: libdevel' \(it says 'libs'\)"),
    package("packages: the packages at Priority important", "the Debian "
            "packages given a priority that a library never has",
            [(PACKAGES, "set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)",
              "set(CPACK_DEBIAN_PACKAGE_PRIORITY important)")],
            r"no 'Priority: optional' \(it says 'important'\)"),
    package("packages: the devel RPM in the libraries' group", "tambrix-devel "
            "given the runtime RPM's group",
            [(PACKAGES, 'set(CPACK_RPM_DEVELOPMENT_PACKAGE_GROUP "Development/Libraries/C and C++")',
              'set(CPACK_RPM_DEVELOPMENT_PACKAGE_GROUP "System/Libraries")')],
            r"tambrix-devel-.*Group 'System/Libraries', not Development/Libraries/\*"),
    Fault("packages: CI's package step without the flags", "the export of "
          "dpkg-buildflags' flags dropped from .ci/run's package step",
          [(".ci/run", "    export CFLAGS CXXFLAGS LDFLAGS\n", "")],
          check=CI_PACKAGE_STEP,
          says="CFLAGS is empty or unset.* where every check must run "
               r"\(TAMBRIX_REQUIRE_ALL_CHECKS\)"),
    Fault("packages: SOURCE_DATE_EPOCH ignored", "the packages dated by the "
          "commit whatever SOURCE_DATE_EPOCH says",
          [("cmake/packaging/common.cmake", 'set(epoch "$ENV{SOURCE_DATE_EPOCH}")',
            'set(epoch "")')],
          check="tools/reproducible-packages",
          says=r"with SOURCE_DATE_EPOCH=\d+ \(.*\), the packages hold other times"),
]
