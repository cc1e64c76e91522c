# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults in the ways a program takes tambrix, for the cells of consumers
that tests/consumers.cmake builds: what find_package is asked, where the
library is installed, a parent project that builds it from its source,
and a static library linked with link-time optimisation."""
from faultlib import Fault, ctest

INSTALL = "cmake/install.cmake"
CONFIG = "cmake/tambrixConfig.cmake.in"
LIBRARY = "cmake/library.cmake"
OPTIONS = "cmake/options.cmake"
INCLUDE_INTERFACE = "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>"
PC_LIBDIR = 'cmake_path(APPEND TAMBRIX_PC_LIBDIR "\\${prefix}" "${CMAKE_INSTALL_LIBDIR}")'
PC_INCLUDEDIR = ('cmake_path(APPEND TAMBRIX_PC_INCLUDEDIR "\\${prefix}" '
                 '"${CMAKE_INSTALL_INCLUDEDIR}")')
VERSION_FILE = ("write_basic_package_version_file(${PROJECT_BINARY_DIR}/tambrixConfigVersion.cmake\n"
                "  COMPATIBILITY SameMajorVersion)")
# A version file written by hand, as many projects write theirs: the same
# major version, at least the one asked for, and no thought of a range.
VERSION_BY_HAND = """\
file(WRITE ${PROJECT_BINARY_DIR}/tambrixConfigVersion.cmake
  "set(PACKAGE_VERSION \\"${PROJECT_VERSION}\\")\\n" [[
string(REGEX MATCH "^[0-9]+" _major "${PACKAGE_VERSION}")
set(PACKAGE_VERSION_COMPATIBLE FALSE)
if(PACKAGE_FIND_VERSION_MAJOR EQUAL _major
   AND NOT PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
]])"""


def cell(name):
    """The build and check of the tests of the suite's build that NAME, a
    regular expression of test names, matches."""
    return ctest("tests", f"^consumer\\.({name})$", None)


def build_type(cc, cxx, kind, tests):
    """The build and check of a build of tools/every-build-type (KIND: Debug,
    Release or Release-IPO) with the compilers CC and CXX, configured only
    (the consumer tests build what they use), and the tests that the regular
    expression TESTS matches."""
    build = f"build/routes-{cc}-{kind}"
    ipo = "ON" if kind.endswith("-IPO") else "OFF"
    return {"build": f"cmake -S . -B {build} -G Ninja "
                     f"-DCMAKE_BUILD_TYPE={kind.split('-')[0]} "
                     f"-DCMAKE_INTERPROCEDURAL_OPTIMIZATION={ipo} -DBUILD_SHARED_LIBS={ipo} "
                     "-DBUILD_TESTING=ON -DTAMBRIX_TEST_INSTALL=ON "
                     f"-DCMAKE_C_COMPILER={cc} -DCMAKE_CXX_COMPILER={cxx} >/dev/null",
            "check": f"ctest --test-dir {build} -R '{tests}' --no-tests=error "
                     "--output-on-failure -j 2"}


STATIC_IPO_OFF = ("    set_target_properties(${name} PROPERTIES "
                  "INTERPROCEDURAL_OPTIMIZATION OFF)\n")

FAULTS = [
    # What find_package is asked.
    Fault("version range refused", "the version file of the same minor "
          "version, so that 0.1...<1 no longer finds 0.2",
          [(INSTALL, "COMPATIBILITY SameMajorVersion", "COMPATIBILITY SameMinorVersion")],
          **cell("find_package\\.range"),
          says="compatible with requested version range"),
    Fault("version range's end ignored", "a version file written by hand, "
          "which takes a range for its lower end alone",
          [(INSTALL, VERSION_FILE, VERSION_BY_HAND)],
          **cell("find_package\\.refused"),
          says=r"find_package\(tambrix 0\.0\.\.\.<0\.2\) must fail"),
    Fault("components refused", "the config finds no component, as before "
          "it had any, so that COMPONENTS shared static is refused",
          [(CONFIG, "      set(tambrix_shared_FOUND TRUE)\n", ""),
           (CONFIG, "      set(tambrix_static_FOUND TRUE)\n", "")],
          **cell("find_package\\.components"),
          says="set tambrix_FOUND to FALSE"),
    Fault("components ignored", "the config never judges the components "
          "asked for, so that a missing or unknown one is accepted",
          [(CONFIG, "\ncheck_required_components(tambrix)", "")],
          **cell("find_package\\.refused"),
          says=r"find_package\(tambrix COMPONENTS static\) must fail"),
    # Where it is installed.
    Fault("pc libdir joined to an absolute libdir", "the .pc file's libdir "
          "written as ${prefix}/LIBDIR, which an absolute libdir breaks",
          [(INSTALL, PC_LIBDIR,
            'set(TAMBRIX_PC_LIBDIR "\\${prefix}/${CMAKE_INSTALL_LIBDIR}")')],
          **cell("pkg_config\\.absolute"), says="cannot find -ltambrix"),
    Fault("exported include folder joined to an absolute includedir",
          "the exported include folder written as the prefix and "
          "CMAKE_INSTALL_INCLUDEDIR, which an absolute one breaks",
          [(LIBRARY, INCLUDE_INTERFACE,
            "$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${CMAKE_INSTALL_INCLUDEDIR}>")],
          **cell("find_package\\.absolute"), says="includes non-existent path"),
    Fault("library file joined to an absolute libdir", "the config looks "
          "for the library under the prefix joined to the libdir, not "
          "through configure_package_config_file's PATH_VARS",
          [(CONFIG, 'if(EXISTS "@PACKAGE_TAMBRIX_LIBRARY_FILE@")',
            'if(EXISTS "${PACKAGE_PREFIX_DIR}/@TAMBRIX_LIBRARY_FILE@")')],
          **cell("find_package\\.absolute"),
          says="the CMake package is installed, but not the library"),
    Fault("pc include folder fixed", "the .pc file's includedir "
          "${prefix}/include, whatever CMAKE_INSTALL_INCLUDEDIR says",
          [(INSTALL, PC_INCLUDEDIR, 'set(TAMBRIX_PC_INCLUDEDIR "\\${prefix}/include")')],
          **cell("pkg_config\\.custom_include"), says="tambrix/str.h"),
    Fault("exported include folder fixed", "the exported include folder "
          "include, whatever CMAKE_INSTALL_INCLUDEDIR says",
          [(LIBRARY, INCLUDE_INTERFACE, "$<INSTALL_INTERFACE:include>")],
          **cell("find_package\\.custom_include"), says="tambrix/str.h: No such file"),
    Fault("pc file with the install prefix written in", "the .pc file's "
          "prefix written when installing, so that the tree cannot move",
          [(INSTALL, "    set(TAMBRIX_PC_PREFIX [[${TAMBRIX_PC_RELATIVE}]])",
            '    set(TAMBRIX_PC_PREFIX \\"\\${CMAKE_INSTALL_PREFIX}\\")')],
          **cell("pkg_config\\.moved"), says="tambrix/str.h: No such file"),
    Fault("exported include folder absolute", "the exported include folder "
          "the configured prefix's (CMAKE_INSTALL_FULL_INCLUDEDIR), so that "
          "the tree cannot move",
          [(LIBRARY, INCLUDE_INTERFACE, "$<INSTALL_INTERFACE:${CMAKE_INSTALL_FULL_INCLUDEDIR}>")],
          **cell("find_package\\.moved"), says="includes non-existent path"),
    # A parent project that builds tambrix from its source.
    Fault("suite configured in a parent", "tambrix's tests configured "
          "wherever BUILD_TESTING is on, a parent's CTest included (where "
          "they fail to configure)",
          [("CMakeLists.txt", "if(PROJECT_IS_TOP_LEVEL AND BUILD_TESTING)",
            "if(BUILD_TESTING)")],
          **cell("parent\\.add_subdirectory"),
          says=r"CMake Error at \S*/tests/CMakeLists\.txt"),
    Fault("test options defined in a parent", "tambrix's options of its "
          "tests, BUILD_TESTING (off) among them, defined in a parent, whose "
          "tests they turn off",
          [(OPTIONS, "if(PROJECT_IS_TOP_LEVEL)\n  option(BUILD_TESTING",
            "if(TRUE)\n  option(BUILD_TESTING")],
          **cell("parent\\.fetch_content"),
          says="the parent's tests are not its own"),
    Fault("parent's BUILD_SHARED_LIBS overridden", "an option of tambrix's "
          "own named BUILD_SHARED_LIBS, made under the policy of CMake before "
          "3.13 (CMP0077 OLD), so that it overrides the parent's variable",
          [(OPTIONS, "# Building and installing the library.\n",
            "# Building and installing the library.\n"
            "cmake_policy(SET CMP0077 OLD)\n"
            'option(BUILD_SHARED_LIBS "Build the shared library" OFF)\n')],
          **cell("parent\\.add_subdirectory"),
          says="the parent's BUILD_SHARED_LIBS did not reach tambrix"),
    Fault("TAMBRIX_INSTALL ignored in a parent", "the install rules made "
          "only at the top level, whatever a parent asks",
          [("CMakeLists.txt", "if(TAMBRIX_INSTALL)\n  include(cmake/install.cmake)",
            "if(TAMBRIX_INSTALL AND PROJECT_IS_TOP_LEVEL)\n  include(cmake/install.cmake)")],
          **cell("parent\\.add_subdirectory"),
          says="libtambrix.so.0: cannot open shared object file"),
    # The consumers' build types (tools/every-build-type).
    Fault("Debug library under another name", "a Debug build's library "
          "named libtambrixd, as a debug postfix names it, which the config "
          "and the .pc file, looking for libtambrix, would miss",
          [(LIBRARY, "    LINKER_LANGUAGE C\n", "    LINKER_LANGUAGE C\n    DEBUG_POSTFIX d\n")],
          **build_type("gcc", "g++", "Debug", r"^consumer\.find_package\.static$"),
          says="no library was installed"),
    Fault("library installed for some configurations", "the library "
          "installed only by the configurations a developer tried, not Release",
          [(INSTALL, "install(TARGETS tambrix EXPORT tambrixTargets\n",
            "install(TARGETS tambrix EXPORT tambrixTargets CONFIGURATIONS Debug RelWithDebInfo\n")],
          **build_type("clang", "clang++", "Release", r"^consumer\.pkg_config\.static$"),
          says="no library was installed"),
    Fault("static library of gcc's intermediate code", "the static library "
          "built with link-time optimisation as the build asks, so that gcc's "
          "holds intermediate code, which clang cannot link",
          [(LIBRARY, STATIC_IPO_OFF, "")],
          **build_type("gcc", "g++", "Release-IPO",
                       r"^consumer\.find_package\.static_ipo_clang$"),
          says="undefined reference to .TAMBRIX_"),
    Fault("static library of clang's intermediate code", "as above, clang's "
          "holding LLVM bitcode, which gcc cannot link",
          [(LIBRARY, STATIC_IPO_OFF, "")],
          **build_type("clang", "clang++", "Release-IPO",
                       r"^consumer\.find_package\.static_ipo_gcc$"),
          says="libtambrix.a: error adding symbols: file format not recognized"),
    # What a parent gets by default, and its cache.
    Fault("parent's shared tambrix not installed", "the install rules in a "
          "parent only where it names TAMBRIX_INSTALL, as before a shared "
          "library had them by default",
          [(OPTIONS, "elseif(NOT DEFINED TAMBRIX_INSTALL AND BUILD_SHARED_LIBS)",
            "elseif(FALSE)")],
          **cell("parent\\.shared_by_default"),
          says="libtambrix.so.0: cannot open shared object file"),
    Fault("parent's shared tambrix installed without its package", "a "
          "parent's shared tambrix, TAMBRIX_INSTALL unnamed, installing its "
          "library file alone, without the export set that the parent's needs",
          [("CMakeLists.txt", "if(TAMBRIX_INSTALL)\n  include(cmake/install.cmake)",
            "if(TAMBRIX_INSTALL AND NOT PROJECT_IS_TOP_LEVEL\n"
            "   AND NOT DEFINED CACHE{TAMBRIX_INSTALL})\n"
            "  install(TARGETS tambrix LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})\n"
            "elseif(TAMBRIX_INSTALL)\n  include(cmake/install.cmake)")],
          **cell("parent\\.shared_export"),
          says='requires target "tambrix" that is not in any export set'),
    Fault("parent's static tambrix installed by default", "the install "
          "rules made in every parent, static libraries' too",
          [(OPTIONS, "elseif(NOT DEFINED TAMBRIX_INSTALL AND BUILD_SHARED_LIBS)",
            "elseif(NOT DEFINED TAMBRIX_INSTALL)")],
          **cell("parent\\.static_by_default"),
          says="a static tambrix, not asked to, installed"),
    Fault("parent's TAMBRIX_INSTALL overridden", "a parent's install rules "
          "decided by BUILD_SHARED_LIBS alone, whatever the parent names",
          [(OPTIONS, "elseif(NOT DEFINED TAMBRIX_INSTALL AND BUILD_SHARED_LIBS)\n"
                     "  set(TAMBRIX_INSTALL ON)",
            "else()\n  set(TAMBRIX_INSTALL ${BUILD_SHARED_LIBS})")],
          **cell("parent\\.static_export"),
          says='requires target "tambrix" that is not in any export set'),
    Fault("TAMBRIX_INSTALL left unnamed in a parent's failure", "no hint at "
          "the end of a parent's configure, leaving CMake's refusal of its "
          "export set, which does not name the option",
          [("CMakeLists.txt", "elseif(NOT PROJECT_IS_TOP_LEVEL)\n"
                              "  include(cmake/install_hint.cmake)\n", "")],
          **cell("parent\\.static_export_unnamed"),
          says="the configure failed without naming TAMBRIX_INSTALL"),
    Fault("packaging options in a parent's cache", "the options of the "
          "packages and their files defined in a parent too",
          [(OPTIONS, "if(PROJECT_IS_TOP_LEVEL)\n  option(TAMBRIX_GZIP_MAN",
            "if(TRUE)\n  option(TAMBRIX_GZIP_MAN")],
          **cell("parent\\.static_by_default"),
          says="the parent's cache holds tambrix's options TAMBRIX_GZIP_MAN"),
    Fault("tambrix's documents in a parent's folder", "LICENSE and NEWS "
          "installed into CMAKE_INSTALL_DOCDIR in a parent too, which names "
          "the parent's folder",
          [(INSTALL, "if(NOT PROJECT_IS_TOP_LEVEL)\n"
                     "  set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tambrix)\n"
                     "endif()\n", "")],
          **cell("parent\\.add_subdirectory"),
          says="tambrix installed its documents in the parent's folder"),
    Fault("pc file's absolute folders not escaped", "an absolute libdir "
          "written into the .pc file as it is, which pkg-config splits at a space",
          [(INSTALL, 'string(REPLACE " " "\\\\ " TAMBRIX_PC_LIBDIR "${TAMBRIX_PC_LIBDIR}")\n', "")],
          **cell("pkg_config\\.absolute"),
          says="No such file or directory|cannot find -ltambrix"),
]
