#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Compares the installed libtambrix.so with the committed ABI baseline:
#   check_abi.sh ABIDIFF ABIDW BASELINE LIBRARY TYPED
# Additions are compatible and pass; anything removed or changed fails.
# abidiff reads the functions' signatures from the debug information: from
# a library built without -g (as Release builds it) it reads the symbols
# alone, and a parameter that changes type passes unseen.  So LIBRARY is
# judged with what it carries, and TYPED, the library built from the same
# sources with this build's flags and -g, for the signatures; TYPED must
# describe each function of the baseline that it exports with its
# parameters, or the check fails rather than judge without them.
set -u
abidiff=$1 abidw=$2 baseline=$3 lib=$4 typed=$5

# The functions whose signatures the baseline holds.
functions=$(sed -n "s/^ *<function-decl name='\(TAMBRIX_[A-Za-z0-9_]*\)'.*/\1/p" "$baseline")
if [ -z "$functions" ]; then
    echo "FAIL: $baseline describes no function" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The number of parameters that the corpus FILE gives the function F; none
# if it does not declare F.
parameters() {
    awk -v f="$2" '
        index($0, "<function-decl name=\047" f "\047") { inside = 1; next }
        inside && /<\/function-decl>/ { inside = 0 }
        inside && /<parameter / { n++ }
        END { print n + 0 }' "$1"
}
# The functions of the baseline that FILE exports but its debug
# information leaves without their parameters, in $missing (empty if it has them all): a
# library built without -g holds no declarations, one built with -g1 or
# -gline-tables-only declarations without parameters.
unsigned() {
    "$abidw" --no-show-locs "$1" >"$work/corpus" 2>&1 || {
        cat "$work/corpus" >&2
        echo "FAIL: abidw cannot read $1" >&2
        exit 1
    }
    missing=""
    for f in $functions; do
        # A function not exported is abidiff's to report as removed.
        if grep -q "<elf-symbol name='$f'" "$work/corpus" &&
            [ "$(parameters "$work/corpus" "$f")" -eq 0 ] &&
            [ "$(parameters "$baseline" "$f")" -gt 0 ]; then
            missing="$missing$f "
        fi
    done
}

judge() {
    report=$("$abidiff" --no-show-locs "$baseline" "$1" 2>&1)
    status=$?
    [ -z "$report" ] || printf '%s\n' "$report"
    # abidiff's status is a bit mask: 1 error, 2 usage error, 4 ABI change,
    # 8 incompatible change.
    if [ $((status & 3)) -ne 0 ]; then
        echo "FAIL: abidiff could not compare $1 (status $status)" >&2
        exit 1
    fi
    if [ $((status & 8)) -ne 0 ]; then
        echo "FAIL: incompatible ABI change in $1" >&2
        exit 1
    fi
    # Every summary must count nothing removed and nothing changed.
    if printf '%s\n' "$report" | grep -E '[1-9][0-9]* (Removed|Changed)' >/dev/null; then
        echo "FAIL: ABI change that is not an addition in $1" >&2
        exit 1
    fi
}

unsigned "$typed"
if [ -n "$missing" ]; then
    echo "FAIL: $typed holds no signature of $missing(its debug information" \
        "lacks the types that abidiff compares): the ABI cannot be judged" >&2
    exit 1
fi
unsigned "$lib"
if [ -n "$missing" ]; then
    echo "$lib holds no signature of $missing(built without -g): its symbols" \
        "are judged, and the signatures in $typed"
else
    echo "$lib is judged with its signatures"
fi
judge "$lib"
judge "$typed"
echo "ok: ABI compatible with $baseline"
