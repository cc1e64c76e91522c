#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Compares a built libtambrix.so with the committed ABI baseline:
#   check_abi.sh ABIDIFF BASELINE LIBRARY
# Additions are compatible and pass; anything removed or changed fails.
# The library must carry debug information, where the signatures are.
set -u
abidiff=$1 baseline=$2 lib=$3

report=$("$abidiff" --no-show-locs "$baseline" "$lib" 2>&1)
status=$?
printf '%s\n' "$report"
# abidiff's status is a bit mask: 1 error, 2 usage error, 4 ABI change,
# 8 incompatible change.
if [ $((status & 3)) -ne 0 ]; then
    echo "FAIL: abidiff could not compare (status $status)" >&2
    exit 1
fi
if [ $((status & 8)) -ne 0 ]; then
    echo "FAIL: incompatible ABI change" >&2
    exit 1
fi
# Every summary must count nothing removed and nothing changed.
if printf '%s\n' "$report" | grep -E '[1-9][0-9]* (Removed|Changed)' >/dev/null; then
    echo "FAIL: ABI change that is not an addition" >&2
    exit 1
fi
echo "ok: ABI compatible with $baseline"
