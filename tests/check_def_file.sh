#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The .def file serves an MSVC user: it lists exactly the DLL's exports,
# and an import library made from it links an MSVC-style program, which
# then runs against the installed DLL.
#   check_def_file.sh LLVM_DLLTOOL CLANG LLD_LINK PREFIX WORK RUN
# The program uses no C runtime, since no MSVC one is at hand.
set -eu
dlltool=$1 clang=$2 lld_link=$3 prefix=$4 work=$5 run=$6
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cat >main.c <<'PROGRAM'
#include <tambrix/str.h>

int main(void)
{
    return TAMBRIX_memcmp("a\x80", "a\x7f", 2) == 1 &&
                   TAMBRIX_strcasecmp("Hello", "hELLO") == 0 &&
                   TAMBRIX_strncasecmp("abcX", "ABCy", 3) == 0
               ? 0
               : 1;
}
PROGRAM
# The .def file's EXPORTS are the DLL's exports, both ways: a name that the
# DLL lacks would link here and fail to load; one that the file lacks,
# an MSVC user cannot call.  llvm-readobj comes with llvm-dlltool.
readobj=$(dirname "$dlltool")/$(basename "$dlltool" | sed 's/dlltool/readobj/')
[ -x "$readobj" ] || { echo "FAIL: no $readobj beside $dlltool" >&2; exit 1; }
listed=$(sed -n '/^EXPORTS/,$s/^[[:space:]]\{1,\}\([A-Za-z_][A-Za-z_0-9]*\).*/\1/p' \
    "$prefix/lib/tambrix.def" | LC_ALL=C sort | tr '\n' ' ')
exported=$("$readobj" --coff-exports "$prefix"/bin/libtambrix-*.dll |
    sed -n 's/^ *Name: //p' | LC_ALL=C sort | tr '\n' ' ')
if [ "$listed" != "$exported" ]; then
    echo "FAIL: tambrix.def lists [$listed], the DLL exports [$exported]" >&2
    exit 1
fi
echo "ok: tambrix.def lists the DLL's exports: $listed"
"$dlltool" -m i386:x86-64 -d "$prefix/lib/tambrix.def" -l tambrix.lib
"$clang" --target=x86_64-pc-windows-msvc -ffreestanding -I"$prefix/include" \
    -c main.c -o main.obj
"$lld_link" /nologo /entry:main /subsystem:console /nodefaultlib \
    main.obj tambrix.lib /out:main.exe
cp "$prefix"/bin/libtambrix-*.dll .
# Wine's messages are off: if the program does not run, it runs again with
# its errors shown, which say why it could not be loaded (a DLL or a
# function not found).
if ! "$run" ./main.exe; then
    echo "FAIL: main.exe, linked with the import library of tambrix.def, did not run;" \
        "again with Wine's errors:" >&2
    WINEDEBUG=-all,err+module "$run" ./main.exe >&2 || true
    exit 1
fi
echo "ok: an import library made from tambrix.def links and runs"
