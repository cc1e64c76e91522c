#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Checks the export contract of a Windows build, from its PE files:
#   check_pe.sh OBJDUMP NM DLL OBJECT...
# The module's objects define the three functions and no data, and call
# nothing but the C runtime's case-insensitive comparisons (MinGW-w64's
# strcasecmp and strncasecmp are _stricmp and _strnicmp): no memcmp or
# bcmp.  The DLL exports exactly the three names, imports from the C
# runtime and KERNEL32.dll alone, so a user ships one file, and asks for
# ASLR with a 64-bit address space and for NX.
set -eu
objdump=$1 nm=$2 dll=$3
shift 3

. "$(dirname "$0")/expect.sh"
names() { awk 'NF { print $NF }' | sort -u | tr '\n' ' ' | sed 's/ $//'; }

functions="TAMBRIX_memcmp TAMBRIX_strcasecmp TAMBRIX_strncasecmp"
for obj in "$@"; do
    expect "$obj: global definitions" "$functions" \
        "$("$nm" -g --defined-only "$obj" | names)"
    expect "$obj: outside references" "__imp__stricmp __imp__strnicmp" \
        "$("$nm" -u "$obj" | names)"
    expect "$obj: non-empty data sections" "" \
        "$(LC_ALL=C "$objdump" -h "$obj" |
            awk '$2 ~ /^\.(data|bss|rdata)$/ && $3 !~ /^0+$/ { print $2 }' |
            names)"
done

headers=$(LC_ALL=C "$objdump" -p "$dll")
expect "exports" "$functions" "$(printf '%s\n' "$headers" |
    sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^[[:space:]]*\[ *[0-9]*\] \([A-Za-z_][A-Za-z0-9_]*\)$/\1/p' | names)"
imports=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    tr 'A-Z' 'a-z' | names)
expect "imported DLLs" "kernel32.dll msvcrt.dll" "$imports"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    if printf '%s\n' "$headers" | grep -qx "[[:space:]]*$flag"; then
        echo "ok: DllCharacteristics: $flag"
    else
        fail "DllCharacteristics lack $flag"
    fi
done
exit $status
