#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# COMMAND runs a program with a planted error: it must fail, and its output
# must report the error (REPORT, an extended regular expression).  A tool
# that misses the error, or reports it and lets the run pass, fails this.
#   sh check_reported.sh REPORT COMMAND...
set -eu
report=$1
shift
status=0
out=$("$@" 2>&1) || status=$?
printf '%s\n' "$out"
if [ "$status" -eq 0 ]; then
    echo "FAIL: the planted error let the run pass (exit 0)"
    exit 1
fi
if ! printf '%s\n' "$out" | grep -Eq "$report"; then
    echo "FAIL: the run failed (exit $status) without reporting /$report/"
    exit 1
fi
echo "ok: the planted error failed the run (exit $status), reported as /$report/"
