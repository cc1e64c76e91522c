#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine:  wine.sh PROGRAM ARGS...
# The Wine prefix is WINEPREFIX if set, else one beside the program's build
# tree (the first folder up that holds a CMakeCache.txt).  DLLs are found in
# the program's folder, in the tree's top folder and in WINEPATH.
set -eu
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
program=$1
shift
dir=$(cd "$(dirname "$program")" && pwd)
top=$dir
while [ "$top" != / ] && [ ! -f "$top/CMakeCache.txt" ]; do
    top=$(dirname "$top")
done
[ "$top" = / ] && top=$dir
# Wine's own messages are off, unless WINEDEBUG asks for some.
export WINEPREFIX="${WINEPREFIX:-$top/wine}" WINEDEBUG="${WINEDEBUG:--all}"
# A new prefix would offer to install Mono and Gecko, which nothing here uses.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPATH="$dir;$top${WINEPATH:+;$WINEPATH}"
# Several tests may start Wine at once: the first makes the prefix alone.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    flock "$WINEPREFIX/.lock" sh -c \
        '[ -f "$WINEPREFIX/system.reg" ] || "$0" wineboot -i >/dev/null 2>&1' "$wine"
fi
exec "$wine" "$program" "$@"
