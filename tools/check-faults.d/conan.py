# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults in the Conan recipe and its test_package, for tools/check-conan."""
from faultlib import Fault

RECIPE = "conanfile.py"
TEST = "test_package/CMakeLists.txt"
LINK = "target_link_libraries(test_package PRIVATE tambrix::tambrix)"
PACKAGE_INFO = '        self.cpp_info.libs = ["tambrix"]\n'


def conan(name, models, edits, says):
    return Fault(name, models, edits, check="tools/check-conan", says=says)


FAULTS = [
    conan("conan: the wrong CMake target", "package_info naming the "
          "target tambrix::lib, which find_package(tambrix) then declares",
          [(RECIPE, '"cmake_target_name", "tambrix::tambrix"',
            '"cmake_target_name", "tambrix::lib"')],
          "links to: tambrix::tambrix but the target was not found"),
    conan("conan: test_package not linking tambrix", "the program given "
          "the package's headers, but not its library",
          [(TEST, LINK, "target_include_directories(test_package PRIVATE "
            "${tambrix_INCLUDE_DIRS})")],
          "undefined reference to .TAMBRIX_"),
    conan("conan: the header not exported", "include/ left out of "
          "exports_sources",
          [(RECIPE, '        "include/*",\n', "")],
          r"include/tambrix/str\.h"),
    conan("conan: shared=True building the static library", "the recipe "
          "giving CMake BUILD_SHARED_LIBS off whatever the option says",
          [(RECIPE, "        tc.generate()",
            '        tc.cache_variables["BUILD_SHARED_LIBS"] = False\n'
            "        tc.generate()")],
          "shared=True, but the program does not need libtambrix.so"),
    conan("conan: the C++ runtime asked for", "package_info adding "
          "libstdc++ to the system libraries, as recipes of C++ libraries do",
          [(RECIPE, PACKAGE_INFO, PACKAGE_INFO + '        self.cpp_info.system_libs = ["stdc++"]\n')],
          "a C program linked with tambrix needs libstdc\\+\\+"),
    conan("conan: the binary tied to the C++ library", "configure() "
          "keeping compiler.libcxx in the settings",
          [(RECIPE, '        self.settings.rm_safe("compiler.libcxx")\n', "")],
          "no package for that consumer"),
    conan("conan: the binary tied to fPIC", "package_id keeping fPIC, "
          "which changes nothing in the library",
          [(RECIPE, '        self.info.options.rm_safe("fPIC")\n', "        pass\n")],
          "no package for that consumer"),
    conan("conan: the wrong pkg-config name", "package_info naming the "
          ".pc file libtambrix",
          [(RECIPE, '"pkg_config_name", "tambrix"', '"pkg_config_name", "libtambrix"')],
          "the pkg-config consumer"),
    conan("conan: a tool from a remote", "the recipe asking for CMake as "
          "a tool requirement, which only a remote has",
          [(RECIPE, "    def layout(self):",
            '    def build_requirements(self):\n'
            '        self.tool_requires("cmake/[>=3.21]")\n\n'
            "    def layout(self):")],
          "Package 'cmake/\\[>=3.21\\]' not resolved"),
    conan("conan: a stale version", "the recipe's version written by hand, "
          "the header's left unread",
          [(RECIPE, "        self.version = version\n", '        self.version = "0.1.0"\n')],
          "the recipe makes tambrix/0.1.0, the header is of 0.2.0"),
]
