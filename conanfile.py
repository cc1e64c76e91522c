# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""The Conan 2 recipe of tambrix, built from this tree: `conan create .`"""
import os
import re

from conan import ConanFile
from conan.errors import ConanException, ConanInvalidConfiguration
from conan.tools.cmake import CMake, CMakeToolchain, cmake_layout
from conan.tools.files import copy, load, rmdir

required_conan_version = ">=2.0"


class TambrixConan(ConanFile):
    name = "tambrix"
    description = "String and memory comparison routines with a C interface"
    license = "MIT"
    topics = ("memcmp", "strcasecmp", "string", "c")
    package_type = "library"
    settings = "os", "arch", "compiler", "build_type"
    options = {"shared": [True, False], "fPIC": [True, False]}
    default_options = {"shared": False, "fPIC": True}
    # What the library's build reads: the CMake modules of the top folder
    # (not the packaging, presets or cross toolchains), the sources, the
    # manual pages it installs, and NEWS, which configure checks against
    # the version.
    exports_sources = (
        "CMakeLists.txt",
        "cmake/*.cmake",
        "cmake/*.in",
        "!cmake/*/*",
        "include/*",
        "src/*",
        "man/*",
        "LICENSE",
        "NEWS",
    )

    def set_version(self):
        # The header's TAMBRIX_VERSION_* macros are the one source of the
        # version, as CMakeLists.txt reads them.
        header = load(self, os.path.join(self.recipe_folder, "include", "tambrix", "str.h"))
        parts = []
        for part in ("MAJOR", "MINOR", "PATCH"):
            found = re.search(rf"^#define TAMBRIX_VERSION_{part} ([0-9]+)$", header, re.M)
            if not found:
                raise ConanException(f"str.h defines no TAMBRIX_VERSION_{part}")
            parts.append(found.group(1))
        version = ".".join(parts)
        if self.version and str(self.version) != version:
            raise ConanException(f"this tree is tambrix {version}, not {self.version}")
        self.version = version

    def config_options(self):
        if self.settings.os == "Windows":
            del self.options.fPIC

    def configure(self):
        if self.options.shared:
            self.options.rm_safe("fPIC")
        # The interface is C alone, and the C++ inside needs no C++ library:
        # src/str.cpp includes no C++ header and is built without
        # exceptions and RTTI, to the C++17 its CMake asks for; and no
        # C++ type, symbol or runtime reaches a program that links tambrix.
        # So the profile's C++ library and standard change nothing, in the
        # build or in the binary: one package serves them all, a C program
        # needs no C++ runtime, and a C++ one on libc++ can use a package
        # built where only libstdc++ is installed, and the other way round.
        self.settings.rm_safe("compiler.libcxx")
        self.settings.rm_safe("compiler.cppstd")

    def layout(self):
        cmake_layout(self)

    def validate(self):
        # The string functions are the platform's POSIX strcasecmp and
        # strncasecmp, which MSVC's C runtime lacks; the build's flags are
        # GCC's and Clang's.
        if self.settings.compiler == "msvc":
            raise ConanInvalidConfiguration("tambrix builds with GCC or Clang, not MSVC")

    def generate(self):
        tc = CMakeToolchain(self)
        # The library and its install alone: the suite is the project's own
        # (BUILD_TESTING), and the license goes to licenses/ below.
        tc.cache_variables["BUILD_TESTING"] = False
        tc.cache_variables["TAMBRIX_INSTALL_DOCS"] = False
        tc.generate()

    def build(self):
        cmake = CMake(self)
        cmake.configure()
        cmake.build()

    def package(self):
        copy(self, "LICENSE", self.source_folder, os.path.join(self.package_folder, "licenses"))
        cmake = CMake(self)
        cmake.install()
        # Consumers get the CMake package and the .pc file from Conan's
        # generators (package_info below), which know the package's folder;
        # the manual pages are no use in a package folder.
        rmdir(self, os.path.join(self.package_folder, "lib", "cmake"))
        rmdir(self, os.path.join(self.package_folder, "lib", "pkgconfig"))
        rmdir(self, os.path.join(self.package_folder, "share"))

    def package_id(self):
        # The library's CMake target is position-independent whatever fPIC
        # says, so a static package built either way is the same.
        self.info.options.rm_safe("fPIC")

    def package_info(self):
        # As the installed CMake package names them: find_package(tambrix)
        # and tambrix::tambrix; and pkg-config's tambrix.
        self.cpp_info.set_property("cmake_file_name", "tambrix")
        self.cpp_info.set_property("cmake_target_name", "tambrix::tambrix")
        self.cpp_info.set_property("pkg_config_name", "tambrix")
        self.cpp_info.libs = ["tambrix"]
