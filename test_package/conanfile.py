# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Builds a C program against the package `conan create` made, and runs it."""
import io
import os
import re

from conan import ConanFile
from conan.errors import ConanException
from conan.tools.build import can_run
from conan.tools.cmake import CMake, cmake_layout


class TambrixTestConan(ConanFile):
    settings = "os", "arch", "compiler", "build_type"
    generators = "CMakeDeps", "CMakeToolchain"

    def requirements(self):
        self.requires(self.tested_reference_str)

    def layout(self):
        cmake_layout(self)

    def build(self):
        cmake = CMake(self)
        cmake.configure()
        cmake.build()

    def test(self):
        if not can_run(self):
            return
        program = os.path.join(self.cpp.build.bindir, "test_package")
        self.run(program, env="conanrun")
        if self.settings.os == "Linux":
            self.check_needed(program)

    def check_needed(self, program):
        """A C program needs no C++ runtime, and the shared package is a
        shared library, the static one linked in."""
        out = io.StringIO()
        self.run(f"readelf -dW {program}", stdout=out)
        needed = re.findall(r"\(NEEDED\).*\[(.*)\]", out.getvalue())
        self.output.info(f"the program needs {' '.join(needed)}")
        cxx = [lib for lib in needed if lib.startswith(("libstdc++", "libc++"))]
        if cxx:
            raise ConanException(f"a C program linked with tambrix needs {cxx[0]}")
        shared = bool(self.dependencies["tambrix"].options.shared)
        if shared != any(lib.startswith("libtambrix.so") for lib in needed):
            raise ConanException(
                f"shared={shared}, but the program "
                f"{'does not need' if shared else 'needs'} libtambrix.so")
