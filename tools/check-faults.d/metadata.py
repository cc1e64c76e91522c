# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults for the checks of what the project says of itself: the packages'
licences and names (tools/check-packages), the source release's REUSE
compliance (tools/distcheck), the release names in the documents
(dist_names, consumer.zip), the README's install line
(tools/check-install-line) and configure's refusals (configure_refuses.*)."""
import re
from pathlib import Path

from faultlib import ROOT, Fault, ctest, package_fault

_header = (ROOT / "include/tambrix/str.h").read_text()
VERSION = ".".join(re.findall(r"^#define TAMBRIX_VERSION_(?:MAJOR|MINOR|PATCH) (\d+)$",
                              _header, re.M))
MAJOR = int(VERSION.split(".")[0])
# The release before this one, as NEWS lists it: the version a file name
# left unchanged at a release would carry.
PREVIOUS = re.findall(r"^(\d+\.\d+\.\d+) - ", (ROOT / "NEWS").read_text(), re.M)[1]

PACKAGES = "cmake/packaging/packages.cmake"
# Written in two parts, so that reuse does not take it for this file's own.
TAG = "SPDX-License-" "Identifier:"
# As tools/check-faults.d/packaging.py builds the packages, but in a folder
# of its own, whose packages are removed first: a fault that names them
# otherwise would leave them there for the next.
def package(name, models, edits, says):
    return package_fault(name, models, edits, says, "package-names", clean=True)


RELEASE_BUILD = ("cmake -S . -B build/release-tests -G Ninja -DBUILD_TESTING=ON "
                 "-DTAMBRIX_WERROR=OFF >/dev/null")


def dist_names(name, models, edits, says):
    return Fault(name, models, edits, build=RELEASE_BUILD,
                 check="ctest --test-dir build/release-tests -R '^dist_names$' "
                       "--no-tests=error --output-on-failure",
                 says=says)


def install_line(name, models, edits, says):
    return Fault(name, models, edits, check="tools/check-install-line", says=says)


def refusal(name, models, edits, test):
    return Fault(name, models, edits, says="configure_refuses: the configure passed|"
                 "Required regular expression not found",
                 **ctest("tests", rf"^configure_refuses\.{test}$", None))


FAULTS = [
    # tools/check-packages: the licences the packages state.
    package("licences: the RPMs' License tag not the tree's", "the RPMs' "
            "License tag GPL-2.0-only, where every file of the tree says MIT",
            [(PACKAGES, "set(CPACK_RPM_PACKAGE_LICENSE MIT)",
              "set(CPACK_RPM_PACKAGE_LICENSE GPL-2.0-only)")],
            "License states 'GPL-2.0-only', the tree 'MIT'"),
    package("licences: the Debian copyright file's licence not the tree's",
            "the DEP-5 copyright file's License field GPL-2+ for Expat",
            [("cmake/packaging/debian/copyright", "License: Expat", "License: GPL-2+")],
            "copyright's License fields states 'GPL-2\\+', the tree 'MIT'"),
    package("licences: a second licence in the tree", "the .pc file's source "
            "offered under MIT or Apache-2.0, which the packages' metadata "
            "do not state",
            [("cmake/tambrix.pc.in", f"# {TAG} MIT", f"# {TAG} MIT OR Apache-2.0")],
            "License states 'MIT', the tree 'Apache-2.0 MIT'"),
    package("licences: the .pc file's License field", "a License field in the "
            "pkg-config file naming another licence",
            [("cmake/tambrix.pc.in", "Version: @PROJECT_VERSION@",
              "Version: @PROJECT_VERSION@\nLicense: BSD-3-Clause")],
            "tambrix.pc states BSD-3-Clause"),
    # tools/check-packages: the packages' names in the documents.
    package("names: a package misnamed in PACKAGING.md", "the devel RPM "
            "called tambrix-dev",
            [("PACKAGING.md", "`tambrix-devel`", "`tambrix-dev`")],
            "PACKAGING.md names tambrix-dev, which is not made"),
    package("names: the package tarball not as PACKAGING.md names it", "CPack's "
            ".tar.gz named for the processor, not the system",
            [(PACKAGES, "set(CPACK_GENERATOR DEB RPM TGZ)\n",
              "set(CPACK_GENERATOR DEB RPM TGZ)\nset(CPACK_SYSTEM_NAME x86_64)\n")],
            f"names tambrix-{re.escape(VERSION)}-Linux.tar.gz, which is not made"),
    # dist_names: the release names in README.md and PACKAGING.md.
    dist_names("names: a stale version in a README file name", "the .zip "
               "named with the previous release's version",
               [("README.md", f"`tambrix-{VERSION}-win64.zip`",
                 f"`tambrix-{PREVIOUS}-win64.zip`")],
               f"README.md names tambrix-{re.escape(PREVIOUS)}-win64.zip, of version"),
    dist_names("names: a stale tag in PACKAGING.md", "the release tag of the "
               "previous release",
               [("PACKAGING.md", f"tagged `v{VERSION}`", f"tagged `v{PREVIOUS}`")],
               f"PACKAGING.md names v{re.escape(PREVIOUS)}, of version"),
    dist_names("names: a snapshot named as none is made", "the snapshot's "
               "name without its count",
               [("PACKAGING.md", f"`tambrix-{VERSION}-N-gHASH.tar.gz`",
                 f"`tambrix-{VERSION}-gHASH.tar.gz`")],
               "which is neither a source release made here"),
    dist_names("names: the package tarball misnamed in PACKAGING.md", "the "
               "install tree's .tar.gz named for another system",
               [("PACKAGING.md", f"`tambrix-{VERSION}-Linux.tar.gz`",
                 f"`tambrix-{VERSION}-linux-x86_64.tar.gz`")],
               "linux-x86_64.tar.gz, which is neither a source release made here"),
    dist_names("names: the shared library of another major version", "the "
               "README's SONAME one major on",
               [("README.md", f"`libtambrix.so.{MAJOR}`", f"`libtambrix.so.{MAJOR + 1}`")],
               "of major version"),
    Fault("names: the .zip not named as the README names it", "CPack's .zip "
          "named for the processor, not win64",
          [("cmake/packaging/windows_zip.cmake",
            "set(CPACK_PACKAGE_FILE_NAME tambrix-${PROJECT_VERSION}-win64)",
            "set(CPACK_PACKAGE_FILE_NAME tambrix-${PROJECT_VERSION}-x86_64)")],
          says="the README names .*; CPack made no .zip|CPack made no .zip",
          **ctest("windows", r"^consumer\.zip$")),
    # tools/distcheck: reuse lint of the unpacked release.
    Fault("release: a file without its licence", "a committed file with no "
          "SPDX tags, which the release carries",
          [("tests/notes.txt", None, "Notes without a licence.\n")],
          check="tools/distcheck --no-suite", says="FAIL: reuse lint of the release"),
    Fault("release: .reuse/dep5 left out", "the statements of the files "
          "without tags kept out of the release, so that only the "
          "repository is compliant",
          [(".gitattributes", None, "# Maintainers' metadata, not the release's.\n"
                                     ".reuse/dep5 export-ignore\n")],
          check="tools/distcheck --no-suite", says="FAIL: reuse lint of the release"),
    # tools/check-install-line.
    install_line("install line: a program configure needs, not on it",
                 "the consumer tests looking for lintian, which the line lacks",
                 [("tests/consumers.cmake", "find_program(TAMBRIX_MANDOC mandoc REQUIRED)\n",
                   "find_program(TAMBRIX_MANDOC mandoc REQUIRED)\n"
                   "find_program(TAMBRIX_LINTIAN lintian REQUIRED)\n")],
                 "FAIL: lintian .* is in lintian, not on the README's install line"),
    install_line("install line: a package dropped", "mandoc left off the "
                 "README's install line",
                 [("README.md", " meson mandoc abigail-tools", " meson abigail-tools")],
                 "FAIL: mandoc .* is in mandoc, not on the README's install line"),
    install_line("install line: a program the README runs, not on it", "the "
                 "README's uninstall made a block that runs rsync",
                 [("README.md", "Then build it beside the library and run it:",
                   "```sh\nrsync -a build/install_manifest.txt /tmp\n```\n\n"
                   "Then build it beside the library and run it:")],
                 "FAIL: rsync .*(not on the README's install line|not found)"),
    # configure_refuses.*: each refusal made a warning.
    refusal("refusals: an unknown sanitizer accepted", "the refusal of a "
            "sanitizer that is not known made a warning",
            [("cmake/sanitize.cmake", "message(FATAL_ERROR \"Unknown sanitizer",
              "message(WARNING \"Unknown sanitizer")],
            "TAMBRIX_SANITIZE"),
    refusal("refusals: packages from a cross build", "the refusal of "
            "packages in a cross build dropped",
            [(PACKAGES, "if(CMAKE_CROSSCOMPILING)\n  # The packages would carry",
              "if(FALSE)\n  # The packages would carry")],
            "packages_cross"),
    refusal("refusals: the source release without its tools", "the refusal "
            "of a source release without git, tar or gzip dropped",
            [("cmake/packaging/source_release.cmake",
              '  message(FATAL_ERROR "The source release needs git, GNU tar and gzip "\n'
              '    "(Debian: git tar gzip)")\n', "")],
            "dist_without_tools"),
]
