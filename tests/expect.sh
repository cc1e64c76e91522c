# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Shared by the shell checks: each check says ok or FAIL, and the script
# exits with $status once all have run.
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
expect() { # what, expected, actual
    if [ "$2" != "$3" ]; then
        fail "$1: expected [$2], found [$3]"
    else
        echo "ok: $1: [$3]"
    fi
}
