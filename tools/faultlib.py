# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""What tools/plant-faults and tools/check-faults share: the scratch copy of
the tree, edits that must each find their text, and quiet runs of commands.
"""
import os
import shutil
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def run(*cmd, quiet=True, cwd=None):
    """Runs cmd, its output shown unless quiet; True if it exited 0."""
    out = subprocess.DEVNULL if quiet else None
    return subprocess.run(cmd, stdout=out, stderr=out, cwd=cwd).returncode == 0


def copy_tree(dest, root=ROOT):
    """A copy of the tree at dest, without .git and the build folders."""
    shutil.rmtree(dest, ignore_errors=True)
    shutil.copytree(root, dest,
                    ignore=shutil.ignore_patterns("build", ".git"))


def edited(text, edits):
    """text with each (old, new) of edits made, every place old appears;
    None if some old text is not there (the file has changed shape)."""
    for old, new in edits:
        if old not in text:
            return None
        text = text.replace(old, new)
    return text


def sync_tree(root, dest):
    """Makes dest hold the tree at root, without .git (a folder, or in a
    linked work tree a file) and the build folders (which dest keeps),
    writing only the files whose content differs, so that builds kept in
    dest rebuild no more than changed."""
    skip = {"build", ".git"}
    wanted = set()
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in skip]
        rel = Path(folder).relative_to(root)
        for name in files:
            if name in skip:
                continue
            src, out = Path(folder) / name, dest / rel / name
            wanted.add(rel / name)
            if src.is_symlink():
                if not out.is_symlink() or os.readlink(out) != os.readlink(src):
                    out.parent.mkdir(parents=True, exist_ok=True)
                    out.unlink(missing_ok=True)
                    out.symlink_to(os.readlink(src))
            elif out.is_symlink() or not out.is_file() or out.read_bytes() != src.read_bytes():
                out.parent.mkdir(parents=True, exist_ok=True)
                out.unlink(missing_ok=True)
                shutil.copyfile(src, out)
                shutil.copymode(src, out)
            elif (out.stat().st_mode ^ src.stat().st_mode) & 0o111:
                shutil.copymode(src, out)
    for folder, dirs, files in os.walk(dest):
        dirs[:] = [d for d in dirs if d not in skip]
        rel = Path(folder).relative_to(dest)
        for name in files:
            if name not in skip and rel / name not in wanted:
                (Path(folder) / name).unlink()


class Fault:
    """A fault in the tree's files and the one check that must fail on it.

    edits: (path, old, new) to replace every place old appears in the file
    at path (relative to the top of the tree); (path, None, text) to write
    a whole file; (path, None, None) to remove one.  build: a shell command
    that must pass first, on the fault as on the unchanged tree (the check's
    build, kept from one fault to the next).  check: the shell command that
    must fail, run at the top of the scratch tree.  says: a regular
    expression that the failing check's output must match, its runs of
    white space, line breaks among them, taken as one space (where CMake
    breaks a message's lines depends on the folder's name), so that a
    check that fails for another reason is not counted."""

    def __init__(self, name, models, edits, check, build=None, says=None,
                 timeout=900):
        self.name, self.models, self.edits = name, models, edits
        self.check, self.build, self.says = check, build, says
        self.timeout = timeout

    def edits_by_file(self):
        """(path, [(old, new), ...]), (path, text) or (path, None), in order."""
        out = []
        for path, old, new in self.edits:
            if old is None:
                out.append((path, new))
            elif out and out[-1][0] == path and isinstance(out[-1][1], list):
                out[-1][1].append((old, new))
            else:
                out.append((path, [(old, new)]))
        return out


# The build folders of the scratch tree that checks share, each configured
# on every use (which costs a second once its cache is there) and built as
# far as its faults need: the suite with its installs and consumers, as the
# default preset makes it but that faults may warn (as in plant-faults);
# Windows, as the windows preset; the style checks, as the tidy preset;
# WebAssembly; the packages, as the package preset (packages() makes them).
BUILDS = {
    "tests": "-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "
             "-DTAMBRIX_TEST_INSTALL=ON -DTAMBRIX_WERROR=OFF",
    "windows": "--preset windows",
    "tidy": "--preset tidy",
    "wasi": "--preset wasi",
    "package": "--preset package",
}


def build_of(name, *targets):
    """The shell command that configures build/NAME and builds targets of
    it (all of them if none is named, nothing if targets is [None])."""
    command = f"cmake -S . -B build/{name} {BUILDS[name]} >/dev/null"
    if targets != (None,):
        command += f"\ncmake --build build/{name}"
        if targets:
            command += " --target " + " ".join(targets)
    return command


def packages():
    """The shell command that builds the package preset's packages."""
    return build_of("package") + "\ncpack --preset package >/dev/null"


def ctest(name, tests, *targets):
    """The build and check arguments of a Fault whose check is the tests
    of build/NAME that the regular expression tests matches (with the
    fixtures they require), after the targets are built; matching no test
    is an error."""
    return {"build": build_of(name, *targets),
            "check": f"ctest --test-dir build/{name} -R '{tests}' --no-tests=error "
                     f"--output-on-failure -j 2"}


def source_faults(*names):
    """The faults of tools/plant-faults of these names, as edits of
    src/str.cpp for a Fault: each is there shown to fail one check alone."""
    import runpy
    path = Path(__file__).resolve().parent / "plant-faults"
    faults = {name: edits for name, _, edits in runpy.run_path(str(path))["FAULTS"]}
    return {name: [("src/str.cpp", old, new) for old, new in faults[name]]
            for name in names}


# The packages as CI builds them, with Debian's build flags, in a folder of
# their own (build/FOLDER), configured afresh, so that no value of an
# earlier fault's configure stays in the cache; with clean, the packages of
# the fault before are removed first, so that a fault that misnames them
# leaves none behind for the next.
DEBIAN_FLAGS = ("CFLAGS=$(dpkg-buildflags --get CFLAGS) "
                "CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS) "
                "LDFLAGS=$(dpkg-buildflags --get LDFLAGS)\n"
                "export CFLAGS CXXFLAGS LDFLAGS\n")


def package_fault(name, models, edits, says, folder, clean=False, configure=""):
    """A Fault that tools/check-packages must see in the packages, configured
    with the further arguments configure, if any."""
    out = f"build/{folder}"
    build = (DEBIAN_FLAGS + f"cmake --preset package -B {out} --fresh {configure}".rstrip()
             + " >/dev/null\n"
             f"cmake --build {out} >/dev/null\n")
    if clean:
        build += f"rm -f {out}/*.deb {out}/*.rpm {out}/*.tar.gz\n"
    build += f"cpack --config {out}/CPackConfig.cmake -B {out} >/dev/null"
    return Fault(name, models, edits, build=build,
                 check=DEBIAN_FLAGS + f"tools/check-packages {out}", says=says)

