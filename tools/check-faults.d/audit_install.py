# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults in where the install puts its files and what it tells its users:
the layouts of the staged installs, what pkg-config gives, the components
of the CMake package, a build folder after a version bump, and the CMake
the README asks for."""
from faultlib import Fault, ctest

INSTALL = "cmake/install.cmake"


def tests(names):
    """The build and check of the tests of the suite's build that NAMES, a
    regular expression of test names, matches."""
    return ctest("tests", f"^({names})$", None)


FAULTS = [
    Fault("man pages in a fixed folder", "the manual pages installed into "
          "share/man/man3 under the prefix, whatever CMAKE_INSTALL_MANDIR says "
          "(an absolute one, as Nix's man output, among them)",
          [(INSTALL, "  DESTINATION ${CMAKE_INSTALL_MANDIR}/man3",
            "  DESTINATION share/man/man3")],
          **tests("install\\.absolute"),
          says="nothing was installed in CMAKE_INSTALL_MANDIR"),
    Fault("pc prefix two folders up", "the .pc file's prefix taken as two "
          "folders above its own, which a libdir two deep (lib/ARCH) breaks",
          [(INSTALL, 'file(RELATIVE_PATH TAMBRIX_PC_RELATIVE /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)\n'
                     'string(REGEX REPLACE "/$" "" TAMBRIX_PC_RELATIVE "${TAMBRIX_PC_RELATIVE}")',
            "set(TAMBRIX_PC_RELATIVE ../..)")],
          **tests("consumer\\.pkg_config\\.moved"),
          says=r"pkg-config --cflags tambrix gives .*: want -I\S*/moved/include"),
    Fault("components judged by target name", "tambrix::tambrix taken for "
          "the shared library, which it is not in a static-only install",
          [("cmake/tambrixConfig.cmake.in", '    if(_tambrix_type STREQUAL "SHARED_LIBRARY")',
            '    if(_tambrix_target STREQUAL "tambrix::tambrix")')],
          **tests("consumer\\.find_package\\.refused"),
          says=r"find_package\(tambrix COMPONENTS static\) must pass and say "
               r"'shared=FALSE static=TRUE'"),
    Fault("version bump not configured", "the header no longer a configure "
          "dependency, so that a build folder keeps naming the release before",
          [("CMakeLists.txt", "set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS\n"
                              "  ${CMAKE_CURRENT_SOURCE_DIR}/include/tambrix/str.h)", "")],
          **tests("news_check"),
          says="want it to configure again and fail on NEWS, got 0"),
    Fault("CMake floor past the README's", "cmake_minimum_required raised to "
          "3.25, while the README promises CMake 3.21",
          [("CMakeLists.txt", "cmake_minimum_required(VERSION 3.21...3.25)",
            "cmake_minimum_required(VERSION 3.25)")],
          **tests("cmake_floor"),
          says=r"README\.md says 'CMake 3\.21 or newer', but CMakeLists\.txt "
               r"declares cmake_minimum_required\(VERSION 3\.25\)"),
    Fault("pc file with a C standard", "the .pc file's Cflags carry "
          "-std=c99, which every consumer gets, C++ ones too",
          [("cmake/tambrix.pc.in", "Cflags: -I${includedir}", "Cflags: -I${includedir} -std=c99")],
          **tests("consumer\\.pkg_config\\.shared"),
          says=r"pkg-config --cflags tambrix gives '\S+ -std=c99 ?': want -I"),
]
