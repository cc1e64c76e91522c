#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# .ci/run stops at the first failing command, so that CI cannot end with
# "all checks passed" over a failure: its first command sets bash's options,
# which bash itself must show stop a failing command, a failing pipeline and
# an unset variable; and no line later passes over a failure (set +..., an
# && list, whose failing first half bash does not stop at, a leading !, or
# "|| true").  The one exception is stopping Wine's server, which may have
# stopped on its own.
#   sh check_ci_run.sh .ci/run [BASH]
set -eu
run=$1
bash=${2:-bash}
fail() { echo "FAIL: $run: $*"; exit 1; }

# The script's lines, continuation lines joined, without comments.
lines=$(sed -e :a -e '/\\$/{N;s/\\\n//;ba' -e '}' "$run" | grep -v '^[[:space:]]*#' | grep .)
first=$(printf '%s\n' "$lines" | head -n 1)
case $first in
set\ *) ;;
*) fail "its first command is not bash's options: $first" ;;
esac
for probe in 'false' 'false | cat' ': "$tambrix_unset"'; do
    out=$("$bash" -c "$first
$probe
echo 'went on'" 2>&1) && fail "'$first' lets '$probe' pass: the run goes on"
    case $out in
    *went\ on*) fail "'$first' goes on after '$probe' fails" ;;
    esac
done

found=$(printf '%s\n' "$lines" | sed 1d |
    grep -E '(^|[;&|({[:space:]])(set[[:space:]]+\+|![[:space:]])|&&|\|\|[[:space:]]*(true|:|exit 0)([[:space:];]|$)' |
    grep -v '/wineserver -k || true$') || :
[ -z "$found" ] || fail "these commands pass over a failure:
$found"
echo "ok: $run stops at a failing command, pipeline or unset variable ('$first')"
