#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Runs mandoc -Tlint over the manual pages and fails on anything it reports,
# except cross-references it cannot resolve: whether memcmp(3) or our own
# pages are in this machine's manual database says nothing about the pages.
# The pages name tambrix in .Os, which mandoc's style lint would have left
# empty: groff then prints "BSD" in the footer on Linux.
# Instead, each reference to one of our own pages (TAMBRIX_*) must name a
# page given here, and each page given (a link to another included) must
# list its own name in its NAME section, as whatis(1) and apropos(1) read it.
# Each page's SYNOPSIS names headers of include/ (.In), which declare the
# functions it gives (.Fn).
#   lint_man.sh MANDOC PAGE...
set -u
include=$(dirname "$0")/../include
mandoc=$1
shift
status=0
report=$("$mandoc" -Tlint "$@" 2>&1 |
    grep -v -e 'referenced manual not found' -e 'mandoc\.db lacks' \
        -e 'operating system explicitly specified: Os tambrix')
if [ -n "$report" ]; then
    printf '%s\n' "$report"
    status=1
fi
names=" "
for page in "$@"; do
    name=$(basename "$page")
    names="$names${name%.3} "
done
for page in "$@"; do
    name=$(basename "$page")
    name=${name%.3}
    if ! grep -q '^\.Os tambrix$' "$page"; then
        echo "FAIL: $page: its footer does not name tambrix (.Os tambrix)"
        status=1
    fi
    if ! sed -n '/^\.Sh NAME/,/^\.Sh [^N]/p' "$page" | grep -qE "^\.Nm $name( ,)?$"; then
        echo "FAIL: $page: $name is not in its NAME section (.Nm $name)"
        status=1
    fi
    for ref in $(sed -n 's/^\.Xr \(TAMBRIX_[A-Za-z0-9_]*\) 3.*/\1/p' "$page"); do
        case $names in
        *" $ref "*) ;;
        *)
            echo "FAIL: $page: refers to $ref(3), which is none of these pages"
            status=1
            ;;
        esac
    done
    # The SYNOPSIS's headers are the library's, and they declare its
    # functions.
    synopsis=$(sed -n '/^\.Sh SYNOPSIS/,/^\.Sh [^S]/p' "$page")
    headers=$(printf '%s\n' "$synopsis" | sed -n 's/^\.In \([^ ]*\).*/\1/p')
    [ -n "$headers" ] || { echo "FAIL: $page: its SYNOPSIS names no header (.In)"; status=1; }
    for header in $headers; do
        [ -f "$include/$header" ] && continue
        echo "FAIL: $page: .In $header, which is not a header of include/"
        status=1
    done
    for fn in $(printf '%s\n' "$synopsis" | sed -n 's/^\.Fn \([^ ]*\).*/\1/p'); do
        for header in $headers; do
            [ -f "$include/$header" ] && grep -q "[ *]$fn(" "$include/$header" && continue 2
        done
        echo "FAIL: $page: .Fn $fn, which no header of its SYNOPSIS declares"
        status=1
    done
done
[ $status = 0 ] && echo "mandoc -Tlint: no findings in $*; every name and reference of ours holds"
exit $status
