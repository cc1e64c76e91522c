#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Checks the hardening of a shared library:
#   check_hardening.sh READELF LIBRARY [cet]
# full RELRO, symbols bound at load time, a stack that is not executable,
# and with "cet" the x86 IBT and SHSTK marks.
set -u
readelf=$1 lib=$2 cet=${3:-}

status=0
check() { # what, command...
    what=$1
    shift
    if "$@" >/dev/null; then
        echo "ok: $what"
    else
        echo "FAIL: $what" >&2
        status=1
    fi
}
segments=$(LC_ALL=C "$readelf" -lW "$lib")
dynamic=$(LC_ALL=C "$readelf" -dW "$lib")
notes=$(LC_ALL=C "$readelf" -nW "$lib")
check "RELRO segment" sh -c 'printf "%s\n" "$1" | grep -q GNU_RELRO' - "$segments"
check "BIND_NOW" sh -c 'printf "%s\n" "$1" | grep -Eq "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW"' - "$dynamic"
check "stack not executable" sh -c 'printf "%s\n" "$1" | grep GNU_STACK | grep -Eqv "RWE|E +0x"' - "$segments"
if [ "$cet" = cet ]; then
    check "IBT mark" sh -c 'printf "%s\n" "$1" | grep "x86 feature" | grep -q IBT' - "$notes"
    check "SHSTK mark" sh -c 'printf "%s\n" "$1" | grep "x86 feature" | grep -q SHSTK' - "$notes"
fi
exit $status
