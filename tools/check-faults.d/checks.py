# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults for the checks of the suite around the library (exports, the C
program, hardening, load width, manual pages, the header, the style checks,
the build type and the configure refusals), of the Windows build (the PE
check, the .def file, the .zip), and of the tools that check the README and
the source release."""
from faultlib import ROOT, Fault, build_of, ctest, source_faults

LIBRARY = "cmake/library.cmake"
SETTINGS = "cmake/compile_settings.cmake"
INSTALL = "cmake/install.cmake"
TOP = "CMakeLists.txt"
SOURCE = "src/str.cpp"
HEADER = "include/tambrix/str.h"
AFTER_CASTS = "const auto *p2 = static_cast<const unsigned char *>(s2);"
FROM_SOURCE = source_faults("a constructor", "a weak import", "exports hidden",
                            "calls memcmp", "aligned word load",
                            "word load in a helper")
HEADERS = ("cmake --build build/tests --target header_c90 header_c99 header_c11 "
           "header_c17 header_cxx11 header_cxx14 header_cxx17 header_cxx20")


def exports(name, models, edits, says, tests=r"^exports$", build="tests"):
    return Fault(name, models, edits, says=says,
                 **ctest(build, tests, *(("tambrix", "start_files")
                                         if build == "tests" else ("tambrix",))))


def installed(name, models, edits, says, tests):
    """A fault that a test of the installed shared library must see."""
    return Fault(name, models, edits, says=says, **ctest("tests", tests, "start_files"))


def load_width(name, models, edits):
    return Fault(name, models, edits, says="reads more than a byte at once",
                 **ctest("tests", r"^load_width$", "c_program"))


def style(name, models, edits, test, says):
    return Fault(name, models, edits, says=says, **ctest("tidy", test, None))


def windows(name, models, edits, test, says, *targets):
    return Fault(name, models, edits, says=says, **ctest("windows", test, *targets))


def readme(name, models, edits, only, says):
    return Fault(name, models, edits, check=f"tools/check-readme --only '{only}'",
                 says=says)


def distcheck(name, models, edits, says):
    return Fault(name, models, edits, check="tools/distcheck --no-suite", says=says)


TERMINATE = [(SOURCE, "#include <strings.h>", "#include <strings.h>\n#include <exception>"),
             (SOURCE, AFTER_CASTS, AFTER_CASTS +
              "\n    if (n != 0 && (p1 == nullptr || p2 == nullptr))\n"
              "        std::terminate();")]
HARDEN_LINK = "LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack"
NO_START_FILES = """    if(TAMBRIX_CET)
      target_link_options(${target} PRIVATE -nostartfiles)
    endif()
"""
# The flags given, as the build type's logic gathers them, from its first
# line to its last, read from the tree: a fault puts back the comparison it
# once made, of the flags with a start that CMake had already folded CFLAGS
# and CXXFLAGS into.  A tree without those lines leaves the fault unapplied.
def given_flags(first='  set(given_flags "$ENV{CFLAGS}$ENV{CXXFLAGS}")',
                last='  string(STRIP "${given_flags}" given_flags)\n'):
    text = (ROOT / TOP).read_text()
    start = text.find(first)
    end = text.find(last, start)
    return text[start:end + len(last)] if 0 <= start <= end else first


OLD_GIVEN_FLAGS = """  string(STRIP "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}" given_flags)
  string(STRIP "${CMAKE_C_FLAGS_INIT} ${CMAKE_CXX_FLAGS_INIT}" default_flags)
"""
NO_FLAGS_GIVEN = 'AND NOT given_flags STREQUAL "")'


FAULTS = [
    # exports: check_exports.sh on the objects and the installed library.
    exports("exports: a constructor", "code the library runs when it is loaded",
            FROM_SOURCE["a constructor"], "constructors and destructors"),
    exports("exports: a weak import", "the platform's memcmp, where present",
            FROM_SOURCE["a weak import"], "outside references"),
    exports("exports: hidden", "the functions built with hidden visibility",
            FROM_SOURCE["exports hidden"], "functions of default visibility"),
    exports("exports: stack protector on every function",
            "-fstack-protector-all among the library's options, which calls "
            "the C library's __stack_chk_fail",
            [(SETTINGS, "-fno-exceptions -fno-rtti",
              "-fno-exceptions -fno-rtti -fstack-protector-all")],
            "outside references"),
    installed("exports: shared library linked with --no-as-needed",
              "the C++ runtime that CMake lists kept as a needed library (the "
              "compiler's own --as-needed undone, as some distributions' "
              "LDFLAGS do)",
              [(LIBRARY, "target_link_options(${name} PRIVATE LINKER:--as-needed)",
                "target_link_options(${name} PRIVATE LINKER:--no-as-needed)")],
              "needed libraries", r"^exports\.installed_shared$"),
    installed("exports: SONAME of the full version", "a SONAME that changes at "
              "every release", [(LIBRARY, "SOVERSION ${PROJECT_VERSION_MAJOR})",
                                 "SOVERSION ${PROJECT_VERSION})")],
              "SONAME", r"^exports\.installed_shared$"),
    installed("exports: SONAME of another major", "a SONAME whose major is not "
              "the library's", [(LIBRARY, "SOVERSION ${PROJECT_VERSION_MAJOR})",
                                 "SOVERSION 1)")],
              "SONAME: expected libtambrix.so.0", r"^exports\.installed_shared$"),
    # check_c_program.sh on the C program that links the static library.
    Fault("C program: calls memcmp", "the platform's block comparison for "
          "large counts", FROM_SOURCE["calls memcmp"], says="calls memcmp",
          **ctest("tests", r"^exports\.c_program$", "c_program")),
    Fault("C program: the C++ runtime", "std::terminate on a null pointer, "
          "which only the C++ runtime has", TERMINATE,
          says="needs a C\\+\\+ runtime",
          **ctest("tests", r"^exports\.c_program$", "c_program")),
    # check_hardening.sh on the installed shared library.
    installed("hardening: symbols bound lazily", "-z now dropped",
              [(SETTINGS, HARDEN_LINK,
                "LINKER:-z,relro LINKER:-z,noexecstack")],
              "FAIL: BIND_NOW", r"^hardening\.installed_shared$"),
    installed("hardening: executable stack", "-z execstack for -z noexecstack",
              [(SETTINGS, HARDEN_LINK, "LINKER:-z,relro LINKER:-z,now LINKER:-z,execstack")],
              "FAIL: stack not executable", r"^hardening\.installed_shared$"),
    installed("hardening: start files linked in", "-nostartfiles dropped, so "
              "that Debian's unmarked crti.o and crtn.o clear the CET marks",
              [(SETTINGS, NO_START_FILES, "")],
              "FAIL: IBT mark", r"^hardening\.installed_shared$"),
    installed("hardening: no -fcf-protection", "the library compiled without "
              "CET's marks",
              [(SETTINGS, "$<$<BOOL:${TAMBRIX_CET}>:-fcf-protection>", "")],
              "FAIL: (IBT|SHSTK) mark", r"^hardening\.installed_shared$"),
    # check_load_width.sh on the C program's copy of TAMBRIX_memcmp.
    load_width("load width: an aligned word load", "an 8-byte load when both "
               "blocks are 8-aligned", FROM_SOURCE["aligned word load"]),
    load_width("load width: a word load in a helper", "the 8-byte load, made by "
               "a function that TAMBRIX_memcmp calls",
               FROM_SOURCE["word load in a helper"]),
    load_width("load width: a two-byte load", "two bytes compared at once in "
               "a block of two",
               [(SOURCE, AFTER_CASTS, AFTER_CASTS + """
    if (n == 2) {
        unsigned short w1, w2;
        __builtin_memcpy(&w1, p1, 2);
        __builtin_memcpy(&w2, p2, 2);
        if (w1 == w2)
            return 0;
    }""")]),
    exports("exports: a function declared, not defined", "the header "
            "declaring TAMBRIX_memcasecmp, which the library lacks",
            [(HEADER, "int TAMBRIX_memcmp(const void *s1, const void *s2, size_t n) TAMBRIX_NOEXCEPT;",
              "int TAMBRIX_memcmp(const void *s1, const void *s2, size_t n) TAMBRIX_NOEXCEPT;\n"
              "int TAMBRIX_memcasecmp(const void *s1, const void *s2, size_t n) TAMBRIX_NOEXCEPT;")],
            "functions the header declares.*TAMBRIX_memcasecmp"),
    installed("man: the SYNOPSIS's header misnamed", "TAMBRIX_memcmp.3's .In "
              "naming tambrix/string.h",
              [("man/TAMBRIX_memcmp.3", ".In tambrix/str.h", ".In tambrix/string.h")],
              "In tambrix/string.h, which is not a header", r"^man\.lint$"),
    # lint_man.sh on the installed pages.
    installed("man: a macro misspelled", "a man(7) macro in an mdoc(7) page",
              [("man/TAMBRIX_memcmp.3", ".Sh DESCRIPTION", ".SH DESCRIPTION")],
              "unknown macro", r"^man\.lint$"),
    installed("man: a reference to a page of ours misspelled", "a page that "
              "refers to one that is not installed",
              [("man/TAMBRIX_memcmp.3", ".Xr TAMBRIX_strcasecmp 3",
                ".Xr TAMBRIX_strcasecmpp 3")],
              "none of these pages", r"^man\.lint$"),
    installed("man: a page linked under a name it does not give",
              "TAMBRIX_strncasecmp(3) a link to a page whose NAME section "
              "lacks it",
              [("man/TAMBRIX_strcasecmp.3",
                ".Nm TAMBRIX_strcasecmp ,\n.Nm TAMBRIX_strncasecmp\n",
                ".Nm TAMBRIX_strcasecmp\n")],
              "not in its NAME section", r"^man\.lint$"),
    # The header compiled as every standard it promises.
    Fault("header: a // comment", "a C++ comment, which C89 does not have",
          [(HEADER, "/* The release this header belongs to. */",
            "// The release this header belongs to.")],
          build=build_of("tests", None), check=HEADERS, says="header_c90"),
    Fault("header: no include guard", "the guard dropped",
          [(HEADER, "#ifndef TAMBRIX_STR_H\n#define TAMBRIX_STR_H\n", ""),
           (HEADER, "#endif /* TAMBRIX_STR_H */\n", "")],
          build=build_of("tests", None), check=HEADERS, says="redefined"),
    Fault("header: not noexcept in C++", "the declarations without noexcept",
          [(HEADER, "#define TAMBRIX_NOEXCEPT noexcept", "#define TAMBRIX_NOEXCEPT")],
          build=build_of("tests", None), check=HEADERS, says="static assertion failed"),
    Fault("header: a C99 inline function", "an inline function, which C89 "
          "does not have",
          [(HEADER, "#ifdef __cplusplus\nextern \"C\" {\n#endif\n",
            "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n"
            "static inline int TAMBRIX_version(void)\n{\n"
            "    return TAMBRIX_VERSION_MAJOR * 10000 + TAMBRIX_VERSION_MINOR * 100 +\n"
            "           TAMBRIX_VERSION_PATCH;\n}\n")],
          build=build_of("tests", None), check=HEADERS, says="header_c90"),
    # The style checks of the tidy preset.
    style("format: the benchmark's header", "a line of bench/harness.h out of "
          "format", [("bench/harness.h", "    const auto start = Clock::now();",
                      "    const auto start=Clock::now();")],
          r"^format$", "harness.h"),
    style("format: the consumer's C program", "a line of tests/consumer/consumer.c "
          "out of format", [("tests/consumer/consumer.c", "int main(void)\n{",
                             "int main(void) {")],
          r"^format$", "consumer.c"),
    style("cppcheck: a test repeated after its exit", "a condition tested "
          "again after the early return it ends in",
          [(SOURCE, "    if (n == 0)\n        return 0;\n    const auto *p1",
            "    if (n == 0)\n        return 0;\n    if (n == 0)\n        return 1;\n"
            "    const auto *p1")],
          r"^cppcheck$", "identicalConditionAfterEarlyExit"),
    style("clang-tidy: a typedef", "a typedef where the C++ of the library "
          "uses using", [(SOURCE, "extern \"C\" {",
                          "typedef unsigned char tambrix_byte;\n\nextern \"C\" {")],
          r"^clang-tidy\.str$", "modernize-use-using"),
    # The build type of a first configure.
    Fault("build type: the flags compared with a start that holds them",
          "CFLAGS alone taken for no flags, since CMake folds them into "
          "CMAKE_C_FLAGS_INIT", [(TOP, given_flags(), OLD_GIVEN_FLAGS),
           (TOP, NO_FLAGS_GIVEN, NO_FLAGS_GIVEN.replace('""', "default_flags"))],
          says="with CFLAGS given", **ctest("tests", r"^build_type$", None)),
    Fault("build type: only the C flags looked at", "CXXFLAGS and "
          "CMAKE_CXX_FLAGS not taken for flags given",
          [(TOP, "foreach(lang IN ITEMS C CXX)", "foreach(lang IN ITEMS C)"),
           (TOP, '"$ENV{CFLAGS}$ENV{CXXFLAGS}"', '"$ENV{CFLAGS}"')],
          says="with CXXFLAGS given", **ctest("tests", r"^build_type$", None)),
    Fault("build type: none by default", "no Release for a plain first configure",
          [(TOP, "    set(CMAKE_BUILD_TYPE Release CACHE STRING\n"
                 "        \"Build type: Debug, Release, RelWithDebInfo or MinSizeRel\" FORCE)\n",
            "    message(STATUS \"No build type\")\n")],
          says="a plain first build is", **ctest("tests", r"^build_type$", None)),
    # The configure refusals.
    Fault("configure refusals: a bad timeout only warned of", "the refusal "
          "of TAMBRIX_TEST_TIMEOUT=5min made a warning",
          [("cmake/options.cmake", "message(FATAL_ERROR \"${var} is '${${var}}': "
            "give a whole number", "message(WARNING \"${var} is '${${var}}': "
            "give a whole number")],
          says="the configure passed",
          **ctest("tests", r"^configure_refuses\.TAMBRIX_TEST_TIMEOUT$", None)),
    Fault("configure refusals: a shared library on WebAssembly only warned of",
          "the refusal of BUILD_SHARED_LIBS where there are no shared "
          "libraries made a warning",
          [(TOP, 'message(FATAL_ERROR "${CMAKE_SYSTEM_NAME} (${CMAKE_SYSTEM_PROCESSOR}) has "',
            'message(WARNING "${CMAKE_SYSTEM_NAME} (${CMAKE_SYSTEM_PROCESSOR}) has "')],
          says="the configure passed",
          **ctest("wasi", r"^configure_refuses\.BUILD_SHARED_LIBS$", None)),
    # The Windows build: check_pe.sh, check_def_file.sh, check_zip.cmake.
    windows("PE exports: the export macro not defined", "the DLL built without "
            "TAMBRIX_BUILDING_DLL, so that it exports nothing",
            [(LIBRARY, "    target_compile_definitions(${name} PRIVATE "
                       "TAMBRIX_BUILDING_DLL)\n", "")],
            r"^exports$", "FAIL: exports", "tambrix"),
    # A DLL that the test programs cannot load stops ctest itself, which
    # lists the GoogleTest suite by running it: the check runs as its test
    # would.
    Fault("PE exports: the C++ runtime's DLL", "std::terminate on a null "
          "pointer, which makes the DLL import the C++ runtime's", TERMINATE,
          build=build_of("windows", "tambrix"),
          check="sh tests/check_pe.sh x86_64-w64-mingw32-objdump x86_64-w64-mingw32-nm "
                "build/windows/libtambrix-0.dll "
                "build/windows/CMakeFiles/tambrix.dir/src/str.cpp.obj",
          says="imported DLLs"),
    windows(".def file: the DLL's name", "tambrix.def names libtambrix.dll, "
            "which is not installed",
            [(INSTALL, "set(TAMBRIX_DLL_NAME libtambrix-${PROJECT_VERSION_MAJOR}.dll)",
              "set(TAMBRIX_DLL_NAME libtambrix.dll)")],
            r"^consumer\.msvc_import_library$", "libtambrix\\.dll.*not found"),
    windows(".def file: a name the DLL does not export", "tambrix.def "
            "listing TAMBRIX_strcmp too",
            [("cmake/tambrix.def.in", "    TAMBRIX_strncasecmp\n",
              "    TAMBRIX_strncasecmp\n    TAMBRIX_strcmp\n")],
            r"^consumer\.msvc_import_library$", "tambrix.def lists .*TAMBRIX_strcmp"),
    windows(".zip: no README", "the README left out of the Windows package",
            [("cmake/packaging/windows_zip.cmake",
              "install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})\n", "")],
            r"^consumer\.zip$", "holds no share/doc/tambrix/README.md"),
    windows(".zip: no .def file", "the .def file installed only for a "
            "misspelled option",
            [(INSTALL, "if(WIN32 AND BUILD_SHARED_LIBS)\n  set(TAMBRIX_DLL_NAME",
              "if(WIN32 AND BUILD_SHARED_LIB)\n  set(TAMBRIX_DLL_NAME")],
            r"^consumer\.zip$", "holds no lib/tambrix.def"),
    windows(".zip: a file the README does not name", "PACKAGING.md packed "
            "beside the README",
            [("cmake/packaging/windows_zip.cmake", "install(FILES README.md DESTINATION",
              "install(FILES README.md PACKAGING.md DESTINATION")],
            r"^consumer\.zip$", "files the README does not name"),
    windows(".zip: no static library target", "the static library's export "
            "set left out of the package",
            [(INSTALL, "  install(EXPORT tambrixStaticTargets\n    NAMESPACE tambrix::\n"
                       "    DESTINATION ${TAMBRIX_CMAKE_DIR}\n    COMPONENT Development)\n",
              "")],
            r"^consumer\.zip$", "tambrixStaticTargets.cmake|tambrix::tambrix_static"),
    # tools/check-readme, on the blocks a fault is in.
    readme("README: the example's result", "the C example's comment giving "
           "another result than it prints",
           [("README.md", "TAMBRIX_memcmp(a, b, sizeof a));         /* 127 */",
             "TAMBRIX_memcmp(a, b, sizeof a));         /* -127 */")],
           "int main", r"FAIL: README.md:\d+ .*printed"),
    readme("README: the Windows snippet copies the DLL elsewhere",
           "the DLL copied into a folder below the program's, where it is "
           "not looked for",
           [("README.md", "$<TARGET_RUNTIME_DLLS:app> $<TARGET_FILE_DIR:app>",
             "$<TARGET_RUNTIME_DLLS:app> $<TARGET_FILE_DIR:app>/bin")],
           "TARGET_RUNTIME_DLLS", r"FAIL: README.md:\d+ \(cmake\): .*app.exe exited"),
    readme("README: a block the tool cannot run", "the build and install "
           "block written with make, which no handler of check-readme knows",
           [("README.md", "cmake -S . -B build && cmake --build build && cmake --install build",
             "cmake -S . -B build && make -C build install")],
           "cmake -S . -B build &&", r"README.md:\d+ .*does not know how to run"),
    # tools/distcheck, up to the consumers.
    distcheck("distcheck: man pages made in the source tree", "the manual "
              "pages' folder of the build put in the source, which a read-only "
              "tree refuses to all but root",
              [(INSTALL, "set(man_dir ${PROJECT_BINARY_DIR}/man)",
                "set(man_dir ${PROJECT_SOURCE_DIR}/man)")],
              "in the source tree|FAIL: configure"),
    distcheck("distcheck: a path not quoted in the install code", "the .pc "
              "file's paths unquoted, which a space breaks",
              [(INSTALL, "configure_file([[${PROJECT_BINARY_DIR}/tambrix.pc.in]]\n"
                         "      [[${PROJECT_BINARY_DIR}/tambrix.pc]] @ONLY)",
                "configure_file(${PROJECT_BINARY_DIR}/tambrix.pc.in\n"
                "      ${PROJECT_BINARY_DIR}/tambrix.pc @ONLY)")],
              "FAIL: install"),
    distcheck("distcheck: a file installed past the manifest", "install code "
              "that writes a file of its own, which the manifest does not list",
              [(INSTALL, "# For MSVC users of the DLL",
                'install(CODE "file(WRITE \\"\\$ENV{DESTDIR}\\${CMAKE_INSTALL_PREFIX}'
                '/share/doc/tambrix/BUILT\\" \\"\\")" COMPONENT Development)\n\n'
                "# For MSVC users of the DLL")],
              "install_manifest.txt lists"),
]
