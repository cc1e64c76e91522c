#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Checks the export contract of the built library:
#   check_exports.sh NM READELF LIBRARY START_FILES OBJECT...
# include/tambrix/str.h declares the three functions and no other; the
# module's objects define the three functions and nothing else (no
# data, no constructors or destructors), call nothing but strcasecmp and
# strncasecmp, and a shared library exports exactly the three names, needs
# only the C library, and imports (weakly or not) and runs at load nothing
# beyond what the C start files bring to START_FILES, a shared library of
# one empty function linked the same way ("-" for a static library), and
# its SONAME is libtambrix.so.<major>.
set -eu
nm=$1 readelf=$2 lib=$3 start_files=$4
shift 4

. "$(dirname "$0")/expect.sh"
# 32-bit x86 position-independent code loads its own address through a
# hidden helper that the compiler emits in every object that needs it;
# being hidden, it is never exported.
names() {
    awk 'NF { print $NF }' | sed 's/@.*//' | grep -v '^__x86\.get_pc_thunk\.' |
        sort -u | tr '\n' ' ' | sed 's/ $//'
}

# The sections of code run at load or exit, from readelf -SW: their names,
# or with "sizes", each with its size.
load_time_sections() {
    awk -v sizes="${1:-}" '{ sub(/^ *\[ *[0-9]+\] */, "") }
        $1 ~ /^\.(preinit_array|init_array|fini_array|ctors|dtors|init|fini)([.]|$)/ {
            print sizes ? $1 "=" $5 : $1 }' | sort | tr '\n' ' ' | sed 's/ $//'
}

functions="TAMBRIX_memcmp TAMBRIX_strcasecmp TAMBRIX_strncasecmp"
callees="strcasecmp strncasecmp"

# The header declares exactly the functions that the library defines and
# exports: a declaration of a function that is not there links nowhere.
expect "functions the header declares" "$functions" \
    "$(sed -n 's/^[^#*]*[ *]\(TAMBRIX_[a-z][a-z_0-9]*\)(.*/\1/p' \
        "$(dirname "$0")/../include/tambrix/str.h" | names)"

for obj in "$@"; do
    expect "$obj: global definitions" "$functions" \
        "$("$nm" -g --defined-only "$obj" | names)"
    # A hidden function would be exported by no shared library built of it.
    if LC_ALL=C "$readelf" -h "$obj" 2>/dev/null | grep -q 'ELF Header'; then
        expect "$obj: functions of default visibility" "$functions" \
            "$(LC_ALL=C "$readelf" -sW "$obj" |
                awk '$4 == "FUNC" && $5 == "GLOBAL" && $6 == "DEFAULT" { print $8 }' |
                names)"
    fi
    expect "$obj: global definitions that are not code" "" \
        "$("$nm" -g --defined-only "$obj" | awk '$2 != "T"' | names)"
    # Debug sections of WebAssembly objects are listed as symbols.
    expect "$obj: data symbols" "" \
        "$("$nm" --defined-only "$obj" | awk '$2 ~ /^[bBdDgGrRsSvV]$/' |
            grep -v ' \.debug_' | names)"
    # The PowerPC and s390x ABIs reach the PLT through the GOT symbol, and
    # WebAssembly code its stack through a global of the linker's.
    expect "$obj: outside references" "$callees" \
        "$("$nm" -u "$obj" | grep -vE '_GLOBAL_OFFSET_TABLE_|__stack_pointer' |
            names)"
    expect "$obj: constructors and destructors" "" \
        "$(LC_ALL=C "$readelf" -SW "$obj" | load_time_sections)"
    expect "$obj: non-empty data sections" "" \
        "$(LC_ALL=C "$readelf" -SW "$obj" |
            awk '{ sub(/^ *\[ *[0-9]+\] */, "") }
                 $1 ~ /^\.(s?data|s?bss|rodata|tdata|tbss)/ && $5 !~ /^0+$/ { print $1 }' |
            names)"
done

case $lib in
*.so | *.so.*)
    expect "dynamic exports" "$functions" \
        "$("$nm" -D --defined-only "$lib" | names)"
    # Weak imports too: a weak reference is a call that may be made.
    theirs=" $("$nm" -D -u "$start_files" | names) "
    expect "dynamic imports, beyond the start files' own" "$callees" \
        "$(for name in $("$nm" -D -u "$lib" | names); do
            case $theirs in *" $name "*) ;; *) echo "$name" ;; esac
        done | names)"
    expect "constructors and destructors, as the start files' own" \
        "$(LC_ALL=C "$readelf" -SW "$start_files" | load_time_sections sizes)" \
        "$(LC_ALL=C "$readelf" -SW "$lib" | load_time_sections sizes)"
    expect "needed libraries" "libc.so.6" \
        "$(LC_ALL=C "$readelf" -dW "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | names)"
    # The major version alone, that of the file's name where it has one:
    # a SONAME of the full version would break every program at each
    # release.
    soname=$(LC_ALL=C "$readelf" -dW "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    major=$(basename "$lib" | sed -n 's/^libtambrix\.so\.\([0-9][0-9]*\)\..*/\1/p')
    if ! printf '%s\n' "$soname" | grep -Eqx 'libtambrix\.so\.[0-9]+'; then
        fail "SONAME: expected libtambrix.so.<major>, found [$soname]"
    elif [ -n "$major" ] && [ "$soname" != "libtambrix.so.$major" ]; then
        fail "SONAME: expected libtambrix.so.$major, as $(basename "$lib") is, found [$soname]"
    else
        echo "ok: SONAME [$soname]"
    fi
    ;;
*)
    expect "archive global definitions" "$functions" \
        "$("$nm" -g --defined-only "$lib" | grep -v ':$' | names)"
    ;;
esac
exit $status
