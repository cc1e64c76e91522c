# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults in what is installed, for the install and consumer tests, and
for tools/install-packages."""
from faultlib import Fault, ctest, packages

INSTALL = "cmake/install.cmake"
CONFIG = "cmake/tambrixConfig.cmake.in"
CONSUMERS = "tests/consumers.cmake"
STATIC_EXPORT = "  install(EXPORT tambrixStaticTargets\n    NAMESPACE tambrix::\n"
BOTH = r"^consumer\.find_package\.both$"
WITHOUT_STATIC = r"^consumer\.find_package\.without_static$"
REFUSED = r"^consumer\.find_package\.refused$"

INSTALL_PACKAGES_FAILING = """\
installed() { dpkg -s libtambrix0 >/dev/null 2>&1 || dpkg -s libtambrix-dev >/dev/null 2>&1; }
if installed; then echo "the packages are installed already"; exit 1; fi
fake=$(mktemp -d)
printf '#!/bin/sh\\necho "meson: made to fail"\\nexit 1\\n' >"$fake/meson"
chmod +x "$fake/meson"
if PATH="$fake:$PATH" tools/install-packages build/package; then
    echo "install-packages passed, with Meson made to fail"; exit 1
fi
rm -rf "$fake"
if installed; then
    echo "FAIL: install-packages left the packages installed after a failed step"
    dpkg --purge libtambrix-dev libtambrix0 >/dev/null
    exit 1
fi
echo "ok: purged after the failed step"
"""

FAULTS = [
    Fault("static export file misnamed",
          "the static library's export file installed under a name the "
          "package's config does not read, so that tambrix::tambrix_static "
          "goes missing",
          [(INSTALL, STATIC_EXPORT,
            STATIC_EXPORT + "    FILE tambrixStatic.cmake\n")],
          **ctest("tests", BOTH, None),
          says="no target tambrix::tambrix_static"),
    Fault("static export read without its library",
          "the config reads the static library's export file whether or not "
          "the library is installed",
          [(CONFIG, 'tambrixStaticTargets.cmake"\n   AND EXISTS '
                    '"@PACKAGE_TAMBRIX_STATIC_FILE@")',
            'tambrixStaticTargets.cmake")')],
          **ctest("tests", WITHOUT_STATIC, None),
          says="libtambrix.a"),
    # Run in the order that showed the fault: the second test alone, then the
    # first on what it left, without installing again.
    Fault("both libraries' consumer after the static library is deleted",
          "consumer.find_package.without_static deletes libtambrix.a from the "
          "install that consumer.find_package.both uses, so that, run after "
          "it, both tests no static library",
          [(CONSUMERS, 'tambrix_find_args(${without_static}/prefix find)\n', ''),
           (CONSUMERS, 'cp -R \\"$0\\" \\"$1/prefix\\" && rm \\"$1/prefix/$2\\"',
            'rm \\"$0/$2\\"')],
          build=ctest("tests", BOTH, None)["build"],
          check=ctest("tests", WITHOUT_STATIC)["check"] + "\n"
                + ctest("tests", BOTH)["check"] + " -FS installed.both",
          says="no target tambrix::tambrix_static"),
    Fault("any newer version accepted", "the version file made with "
          "AnyNewerVersion, so that a 1.x release would serve a request for 0.2",
          [(INSTALL, "COMPATIBILITY SameMajorVersion", "COMPATIBILITY AnyNewerVersion")],
          **ctest("tests", REFUSED, None),
          says=r"1\.2\.0 for find_package\(tambrix 0\.2\): compatible TRUE, want FALSE"),
    Fault("found without a library", "the config no longer sets "
          "tambrix_FOUND to FALSE when neither library is installed",
          [(CONFIG, "  set(tambrix_FOUND FALSE)\n", "")],
          **ctest("tests", REFUSED, None),
          says="find_package found tambrix without its library"),
    # tools/install-packages, with a step made to fail (Meson's): the
    # packages must be purged all the same.  It needs root, as in CI.
    Fault("install-packages: no purge when a step fails", "the packages "
          "purged only at the end of a run that succeeds",
          [("tools/install-packages", "trap leave EXIT", "trap 'rm -rf \"$work\"' EXIT")],
          build=packages(), check=INSTALL_PACKAGES_FAILING,
          says="left the packages installed"),
]
