#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Checks a linked C program that uses tambrix:
#   check_c_program.sh NM READELF PROGRAM
# It needs no C++ runtime, and its code, tambrix's included, calls neither
# memcmp nor bcmp: however the program was optimised, the byte loop stayed
# a byte loop.
set -eu
nm=$1 readelf=$2 program=$3

status=0
needed=$(LC_ALL=C "$readelf" -dW "$program" |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
case " $needed" in
*" libstdc++"* | *" libc++"*)
    echo "FAIL: $program needs a C++ runtime: $needed" >&2
    status=1
    ;;
*) echo "ok: needed libraries: $needed" ;;
esac
if ! LC_ALL=C "$readelf" -lW "$program" | grep -q INTERP; then
    # A static program holds the C library's own memcmp: its calls are not
    # visible as imports, and the object checks must speak for it.
    echo "ok: statically linked, imports not checked"
    exit $status
fi
calls=$("$nm" -u "$program" | awk '{ sub(/@.*/, "", $NF); print $NF }' |
    grep -E '^(memcmp|bcmp|__memcmp_chk)$' | tr '\n' ' ' || true)
if [ -n "$calls" ]; then
    echo "FAIL: $program calls $calls" >&2
    status=1
else
    echo "ok: no call of memcmp or bcmp"
fi
exit $status
