#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Runs mandoc -Tlint over the manual pages and fails on anything it reports,
# except cross-references it cannot resolve: whether memcmp(3) or our own
# pages are in this machine's manual database says nothing about the pages.
#   lint_man.sh MANDOC PAGE...
set -u
mandoc=$1
shift
report=$("$mandoc" -Tlint "$@" 2>&1 |
    grep -v -e 'referenced manual not found' -e 'mandoc\.db lacks')
if [ -n "$report" ]; then
    printf '%s\n' "$report"
    exit 1
fi
echo "mandoc -Tlint: no findings in $*"
