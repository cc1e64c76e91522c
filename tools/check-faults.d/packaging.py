# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults for the ABI check, the package checks (tools/check-packages,
tools/reproducible-packages, tools/distro-builds), the release's tests
(news_check, dist_names) and what the source release must hold
(tools/distcheck)."""
from faultlib import Fault, package_fault

HEADER = "include/tambrix/str.h"
SOURCE = "src/str.cpp"
INSTALL = "cmake/install.cmake"
PACKAGES = "cmake/packaging/packages.cmake"
PRESET = "cmake/presets/package.json"
RELEASE = "cmake/packaging/source_release.cmake"
NEWS = "cmake/news.cmake"

# The ABI test in a Release build, which writes no debug information into
# the library it installs: only the library that the test builds with -g
# is built beforehand; the test's fixture stages the install.
ABI_BUILD = ("cmake -S . -B build/abi-release -G Ninja -DCMAKE_BUILD_TYPE=Release "
             "-DBUILD_TESTING=ON -DTAMBRIX_TEST_INSTALL=ON -DTAMBRIX_WERROR=OFF "
             ">/dev/null\ncmake --build build/abi-release --target tambrix_abi")
ABI_CHECK = ("ctest --test-dir build/abi-release -R '^abi\\.installed_shared$' "
             "--no-tests=error --output-on-failure")


def abi(name, models, edits, says):
    return Fault(name, models, edits, build=ABI_BUILD, check=ABI_CHECK, says=says)


def package(name, models, edits, says):
    return package_fault(name, models, edits, says, "package-flags")


def reproducible(name, models, edits, says, preset=""):
    return Fault(name, models, edits,
                 check=f"tools/reproducible-packages {preset}".strip(), says=says)


def distro(name, models, edits, only, says):
    return Fault(name, models, edits, check=f"tools/distro-builds --only {only}",
                 says=says, timeout=1200)


# The release's tests are cmake scripts on the source tree: they need a
# configured build only for ctest to find them.
RELEASE_BUILD = ("cmake -S . -B build/release-tests -G Ninja -DBUILD_TESTING=ON "
                 "-DTAMBRIX_WERROR=OFF >/dev/null")


def release(name, models, edits, test, says):
    return Fault(name, models, edits, build=RELEASE_BUILD,
                 check=f"ctest --test-dir build/release-tests -R '^{test}$' "
                       "--no-tests=error --output-on-failure",
                 says=says)


ARCHIVE = ("run(${GIT_EXECUTABLE} -C ${SOURCE} archive --format=tar --prefix=${name}/\n"
           "    -o ${work}/committed.tar HEAD)")
MEMCMP_DECL = "int TAMBRIX_memcmp(const void *s1, const void *s2, size_t n) TAMBRIX_NOEXCEPT;"
MEMCMP_DEF = "TAMBRIX_EXPORT int TAMBRIX_memcmp(const void *s1, const void *s2,\n" \
             "                                  size_t n) noexcept"
HEADER_INSTALL = ("install(DIRECTORY include/tambrix\n"
                  "  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)")
DOCS = ("  install(FILES LICENSE NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR}\n"
        "    COMPONENT Documentation)")
PC_AT_CONFIGURE = 'if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")\n  set(TAMBRIX_PC_PREFIX /usr)'
DEB_TEST = "override_dh_auto_configure:"

FAULTS = [
    # abi.installed_shared, in a Release build.
    abi("ABI: the count narrowed, in Release", "TAMBRIX_memcmp's size_t n "
        "made unsigned in the header and the definition, in a build whose "
        "installed library has no debug information",
        [(HEADER, MEMCMP_DECL, MEMCMP_DECL.replace("size_t n", "unsigned n")),
         (SOURCE, MEMCMP_DEF, MEMCMP_DEF.replace("size_t n", "unsigned n"))],
        "ABI change that is not an addition"),
    abi("ABI: a function no longer exported", "TAMBRIX_strncasecmp "
        "defined without its export mark, so hidden",
        [(SOURCE, "TAMBRIX_EXPORT int TAMBRIX_strncasecmp(", "int TAMBRIX_strncasecmp(")],
        "1 Removed"),
    abi("ABI: the signatures' library built with -g1", "the library built for "
        "its signatures with debug information that has none",
        [("tests/consumers.cmake", "target_compile_options(tambrix_abi PRIVATE -g)",
          "target_compile_options(tambrix_abi PRIVATE -g1)")],
        "holds no signature of TAMBRIX_strcasecmp"),
    # tools/check-packages, on the packages built with Debian's flags.
    package("packages: the header in no component", "the header installed "
            "without its component, so in no package",
            [(INSTALL, HEADER_INSTALL,
              HEADER_INSTALL.replace(" COMPONENT Development", ""))],
            "installed, but in no package: /usr/include/tambrix/str.h"),
    package("packages: the header in the runtime package", "the header "
            "installed with the shared library's component",
            [(INSTALL, HEADER_INSTALL,
              HEADER_INSTALL.replace("COMPONENT Development", "COMPONENT Runtime"))],
            "libtambrix0_.*holds files of other packages: /usr/include/tambrix/str.h"),
    package("packages: a document in no package", "README.md installed with "
            "the license and the notes, which only the .tar.gz holds",
            [(INSTALL, DOCS, DOCS.replace("LICENSE NEWS", "LICENSE NEWS README.md"))],
            "installed, but in no package: /usr/share/doc/tambrix/README.md"),
    package("packages: the manual pages not compressed", "the package preset "
            "without TAMBRIX_GZIP_MAN",
            [(PRESET, '        "TAMBRIX_GZIP_MAN": "ON",\n', "")],
            "lacks /usr/share/man/man3/TAMBRIX_memcmp.3.gz"),
    package("packages: not Multi-Arch", "the field left out of the Debian "
            "packages' control files",
            [("cmake/packaging/cpack_finish.cmake", '"\\\\1Multi-Arch: same\\n"', '"\\\\1"')],
            "no 'Multi-Arch: same'"),
    package("packages: no ldconfig trigger", "the runtime package without "
            "its triggers file",
            [(PACKAGES, "set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA\n"
                        "  ${PROJECT_SOURCE_DIR}/cmake/packaging/debian/triggers)\n", "")],
            "lacks-ldconfig-trigger"),
    package("packages: a search path in the library", "the shared library's "
            "RUNPATH set to its own folder",
            [("cmake/library.cmake", "  set_target_properties(${name} PROPERTIES\n"
                                     "    LINKER_LANGUAGE C",
              "  set_target_properties(${name} PROPERTIES\n"
              "    INSTALL_RPATH ${CMAKE_INSTALL_FULL_LIBDIR}\n    LINKER_LANGUAGE C")],
            "custom-library-search-path"),
    package("packages: the devel RPM without its runtime", "tambrix-devel "
            "not requiring tambrix",
            [(PACKAGES, "set(CPACK_RPM_DEVELOPMENT_PACKAGE_REQUIRES\n"
                        '  "tambrix = ${PROJECT_VERSION}-${TAMBRIX_PACKAGE_REVISION}")\n', "")],
            "no-library-dependency-on tambrix"),
    package("packages: the RPMs in lib", "RPM's layout given lib for lib64",
            [(PACKAGES, "set(rpm_libdir lib64)", "set(rpm_libdir lib)")],
            "outside /usr/lib64"),
    package("packages: the license not %license", "the RPM's license listed "
            "as a plain file",
            [(PACKAGES, '  "%license ${CMAKE_INSTALL_FULL_DATAROOTDIR}/licenses/tambrix/LICENSE"\n',
              "")],
            "LICENSE is not %license"),
    package("packages: the .tar.gz's .pc file made at install", "the .pc file "
            "for /usr written when installing, so that CPack's staging "
            "folder decides it",
            [(INSTALL, PC_AT_CONFIGURE, PC_AT_CONFIGURE.replace(
                'CMAKE_INSTALL_PREFIX STREQUAL "/usr"', "FALSE"))],
            "the .deb's and the .tar.gz's .pc files differ"),
    package("packages: LDFLAGS overridden", "the package preset's own "
            "linker flags, which keep the environment's out of the cache",
            [(PRESET, '"TAMBRIX_PACKAGE": "ON"',
              '"TAMBRIX_PACKAGE": "ON",\n        '
              '"CMAKE_SHARED_LINKER_FLAGS": "-Wl,--as-needed"')],
            "CMAKE_SHARED_LINKER_FLAGS lacks LDFLAGS"),
    package("packages: libtambrix-dev without Depends", "CPack's component "
            "dependencies off, so that the Debian -dev package depends on nothing",
            [(PACKAGES, "set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)",
              "set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS OFF)")],
            "libtambrix-dev: Depends .* lacks 'libtambrix0 \\(= "),
    package("packages: the devel RPM requiring no revision", "tambrix-devel "
            "requiring tambrix = VERSION- (a variable misnamed)",
            [(PACKAGES, '"tambrix = ${PROJECT_VERSION}-${TAMBRIX_PACKAGE_REVISION}"',
              '"tambrix = ${PROJECT_VERSION}-${TAMBRIX_PACKAGE_RELEASE}"')],
            "no 'Requires: tambrix = "),
    package("packages: an RPM owning a system folder", "the library's cmake "
            "folder not excluded from the RPMs' folders",
            [(PACKAGES, "/usr/${rpm_libdir} /usr/${rpm_libdir}/cmake /usr/${rpm_libdir}/pkgconfig",
              "/usr/${rpm_libdir} /usr/${rpm_libdir}/pkgconfig")],
            "owns folders of the system's: /usr/lib64/cmake"),
    package("packages: shlibs asking for this revision exactly", "the shlibs "
            "policy = for >=",
            [(PACKAGES, 'GENERATE_SHLIBS_POLICY ">="', 'GENERATE_SHLIBS_POLICY "="')],
            "shlibs 'libtambrix 0 libtambrix0 \\(= "),
    package("packages: the .pc file links the C++ runtime", "-lstdc++ added "
            "to the .pc file's Libs",
            [("cmake/tambrix.pc.in", "Libs: -L${libdir} -ltambrix",
              "Libs: -L${libdir} -ltambrix -lstdc++")],
            "pkg-config --libs gives '.*-lstdc\\+\\+'"),
    package("packages: the .pc file's version cut short", "the .pc file's "
            "Version made of the major and minor numbers",
            [("cmake/tambrix.pc.in", "Version: @PROJECT_VERSION@",
              "Version: @PROJECT_VERSION_MAJOR@.@PROJECT_VERSION_MINOR@")],
            "pkg-config --modversion gives '0\\.2'"),
    package("packages: the .pc file's libdir not the library's", "the .pc "
            "file's libdir made from lib, not CMAKE_INSTALL_LIBDIR",
            [(INSTALL, 'cmake_path(APPEND TAMBRIX_PC_LIBDIR "\\${prefix}" "${CMAKE_INSTALL_LIBDIR}")',
              'cmake_path(APPEND TAMBRIX_PC_LIBDIR "\\${prefix}" "lib")')],
            "pkg-config --variable=libdir gives '/usr/lib'"),
    package("packages: NEWS not installed", "the release notes left out of "
            "the documents installed",
            [(INSTALL, DOCS, DOCS.replace("LICENSE NEWS", "LICENSE"))],
            "lacks /usr/share/doc/tambrix/NEWS"),
    # tools/reproducible-packages.
    reproducible("reproducible: no path mapping", "the package preset "
                 "without TAMBRIX_REPRODUCIBLE, so that the debug "
                 "information holds the clone's path",
                 [(PRESET, '        "TAMBRIX_REPRODUCIBLE": "ON",\n', "")],
                 "the two builds differ"),
    reproducible("reproducible: the packages dated by the clock", "cpack "
                 "run without the last commit's SOURCE_DATE_EPOCH",
                 [("cmake/packaging/cpack_project.cmake",
                   "if(CPACK_TAMBRIX_SOURCE_DATE_EPOCH)\n"
                   '  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TAMBRIX_SOURCE_DATE_EPOCH}")\n'
                   "endif()\n", "")],
                 "the two builds differ"),
    reproducible("reproducible: the DLL's link time", "the DLL linked "
                 "without --no-insert-timestamp, so that its PE header holds "
                 "the time",
                 [("cmake/library.cmake", "LINKER:--exclude-all-symbols\n"
                                          "      LINKER:--no-insert-timestamp)",
                   "LINKER:--exclude-all-symbols)")],
                 "the two builds differ", "windows"),
    reproducible("reproducible: the tarball elsewhere", "the dist target "
                 "writing the release into a folder of its own",
                 [("CMakeLists.txt", "-DOUT=${PROJECT_BINARY_DIR} -DVERSION",
                   "-DOUT=${PROJECT_BINARY_DIR}/release -DVERSION")],
                 "made no tambrix-\\*\\.tar\\.gz", "dist"),
    reproducible("reproducible: gzip's time stamp", "the release compressed "
                 "without gzip -n, which stores the tar file's time",
                 [(RELEASE, "run(${GZIP} -9nf", "run(${GZIP} -9f")],
                 "the two builds differ", "dist"),
    reproducible("reproducible: the release in the file system's order",
                 "tar without --sort=name",
                 [(RELEASE, "run(${TAR} --sort=name --format=gnu", "run(${TAR} --format=gnu")],
                 "not in the order of their names", "dist"),
    reproducible("reproducible: the release owned by its maker", "tar "
                 "without --owner=0 --group=0",
                 [(RELEASE, "--owner=0 --group=0", "")],
                 "not owned by 0/0", "dist"),
    # tools/distro-builds.
    distro("distro builds: Debian's LTO left out", "debian/rules without "
           "optimize=+lto",
           [("tests/distro/debian/rules", "hardening=+all optimize=+lto", "hardening=+all")],
           "deb", "dh_auto_build compiled src/str.cpp without -flto=auto"),
    distro("distro builds: libtambrix-dev depends on any libtambrix0",
           "debian/control's -dev Depends without the version",
           [("tests/distro/debian/control", "Depends: libtambrix0 (= ${binary:Version}),",
             "Depends: libtambrix0,")],
           "deb", "libtambrix-dev's Depends .* lacks 'libtambrix0 \\(= "),
    distro("distro builds: the RPM's license not %license", "tambrix.spec "
           "without %license LICENSE",
           [("tests/distro/rpm/tambrix.spec", "%license LICENSE\n", "")],
           "rpm", "LICENSE is not %license"),
    distro("distro builds: dh_auto_test leaves tests out", "the Debian "
           "build's tests without the slow byte trace",
           [("tests/distro/debian/rules", DEB_TEST,
             'override_dh_auto_test:\n\tdh_auto_test -- ARGS+="-E read_trace"\n\n'
             + DEB_TEST)],
           "deb", "dh_auto_test ran [0-9]+ of the suite's [0-9]+ tests"),
    distro("distro builds: %check leaves tests out", "the RPM's %check "
           "without the slow byte trace",
           [("tests/distro/rpm/tambrix.spec",
             "ctest --test-dir redhat-linux-build --output-on-failure",
             "ctest --test-dir redhat-linux-build --output-on-failure -E read_trace")],
           "rpm", "%check ran [0-9]+ of the suite's [0-9]+ tests"),
    # news_check: configure's check of NEWS.
    release("NEWS: the configure does not check it", "the check's call "
            "dropped from the top CMakeLists.txt",
            [("CMakeLists.txt", "  tambrix_check_news(${PROJECT_SOURCE_DIR}/NEWS "
                                "${PROJECT_VERSION})\n", "")],
            "news_check", "configure with the newest release 99.0.0"),
    release("NEWS: every release read", "LIMIT_COUNT dropped, so that the "
            "date is an older release's",
            [(NEWS, " LIMIT_COUNT 1", "")],
            "news_check", "unreleased .* want YYYY-MM-DD"),
    release("NEWS: the month not checked", "any two digits taken for a month",
            [(NEWS, "-(0[1-9]|1[0-2])-", "-[01][0-9]-")],
            "news_check", "2026-13-01.* want YYYY-MM-DD"),
    Fault("NEWS: a heading indented by one space", "NEWS's \"  * Platforms:\" "
          "with one space, so that the heading drops out of the changelogs",
          [("NEWS", "\n  * Platforms:\n", "\n * Platforms:\n")],
          check=RELEASE_BUILD.replace(" >/dev/null", ""), says="not indented as"),
    release("NEWS: the indentation not checked", "the check of each "
            "release line's indentation dropped",
            [(NEWS, "  if(bad)\n    string(STRIP", "  if(FALSE)\n    string(STRIP")],
            "news_check", "Heading:': want not indented"),
    # presets: the sanitizer presets give their sanitizers.
    release("presets: asan-gcc without its sanitizers", "the asan-gcc preset "
            "inheriting the instrumented build in place of the sanitized one",
            [("cmake/presets/checks.json", '"inherits": ["gcc", "sanitize"]',
              '"inherits": ["gcc", "instrumented"]')],
            "presets", "without address"),
    # dist_names: the release tarball's name.
    release("dist names: any tag counts", "git describe without --match, so "
            "that a tag that is no release's counts",
            [(RELEASE, '--match "v[0-9]*" HEAD', "HEAD")],
            "dist_names", "the commit after the tag made"),
    release("dist names: the first commit counted", "a snapshot with no "
            "release tag counting its first commit",
            [(RELEASE, 'math(EXPR after "${out} - 1")', 'math(EXPR after "${out}")')],
            "dist_names", "the first commit, untagged, made"),
    release("dist names: a release tag on an earlier commit", "the release "
            "name for any commit after the release tag",
            [(RELEASE, "describe --tags --exact-match", "describe --tags")],
            "dist_names", r"the commit after the tag made tambrix-[0-9.]+\.tar\.gz"),
    release("dist names: changes not committed, not said", "the warning "
            "that the work tree has changes dropped",
            [(RELEASE, 'if(out)\n  message(WARNING "The work tree has uncommitted '
                       'changes: the tarball "\n    "holds only what is committed '
                       'at HEAD")\nendif()\n', "")],
            "dist_names", "does not say so"),
    release("dist names: changes not committed, packed", "the release made "
            "of the work tree, committed or not (git stash create)",
            [(RELEASE, ARCHIVE, "run(${GIT_EXECUTABLE} -C ${SOURCE} stash create)\n"
                                "if(NOT out)\n  set(out HEAD)\nendif()\n"
                                + ARCHIVE.replace(" HEAD)", " ${out})"))],
            "dist_names", "holds a change that is not committed"),
    # tools/distcheck: the release builds with only a compiler, CMake and
    # make, from what it holds.
    Fault("distcheck: a file the build needs left out of the release",
          "cmake/news.cmake marked export-ignore, as files are to keep "
          "them out of tarballs",
          [(".gitattributes", None, "# SPDX-FileCopyrightText: 2026 The tambrix authors\n"
                                     "# SPDX-" "License-Identifier: MIT\n"
                                     "# Not needed to build, it is thought.\n"
                                     "cmake/news.cmake export-ignore\n")],
          check="tools/distcheck --no-suite", says="FAIL: configure"),
    Fault("distcheck: the license texts left out of the release",
          "LICENSES/ marked export-ignore, so that the release is no longer "
          "REUSE-compliant",
          [(".gitattributes", None, "LICENSES/ export-ignore\n")],
          check="tools/distcheck --no-suite", says="without a comment above it"),
    Fault("distcheck: a committed file left out of the release", "the dist "
          "target's archive made of HEAD's files less LICENSES",
          [(RELEASE, ARCHIVE, ARCHIVE.replace(" HEAD)", " HEAD -- . :!LICENSES)"))],
          check="tools/distcheck --no-suite", says="< LICENSES/MIT.txt"),
    Fault("distcheck: configure needs git", "the dist target's git looked "
          "for as required at configure",
          [("CMakeLists.txt", "# The source release, from the committed files "
                              "(needs git, tar and gzip).\nif(PROJECT_IS_TOP_LEVEL)\n",
            "# The source release, from the committed files (needs git, tar and "
            "gzip).\nif(PROJECT_IS_TOP_LEVEL)\n  find_package(Git REQUIRED)\n")],
          check="tools/distcheck --no-suite", says="FAIL: configure"),
]
