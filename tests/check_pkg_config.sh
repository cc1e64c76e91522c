#!/bin/sh
# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# What pkg-config gives of the installed tambrix.pc (PKG_CONFIG_PATH names
# its folder), and COMMAND, the consumer's build, which must pass too:
#   check_pkg_config.sh PKG_CONFIG INCLUDEDIR LIBDIR COMMAND...
# --cflags gives the include folder alone; --libs and --static --libs, the
# library's folder and -ltambrix alone, as the library needs nothing more
# (no C++ runtime).  Whatever else the .pc file says reaches every
# consumer's command line: a -std= option, say, which a C++ compiler
# refuses.  A -I or -L folder counts as the one wanted if it is the same
# folder once resolved: the .pc file finds the prefix from its own place.
set -eu
pkg_config=$1 includedir=$2 libdir=$3
shift 3

resolved() { (cd "$1" 2>/dev/null && pwd -P) || echo "no folder: $1"; }
same() { # a word pkg-config gave, the word wanted
    case $2 in
    -I* | -L*)
        [ "$(printf %.2s "$1")" = "$(printf %.2s "$2")" ] &&
            [ "$(resolved "${1#-?}")" = "$(resolved "${2#-?}")" ]
        ;;
    *) [ "$1" = "$2" ] ;;
    esac
}
expect() { # pkg-config's options, then the words it must give, no more
    options=$1
    shift
    given=$("$pkg_config" $options tambrix)
    # Split as the shell splits it in a consumer's make rule: pkg-config
    # escapes the spaces of a folder's name.
    words=$(eval "printf '%s\n' $given")
    ok=true n=0
    for want; do
        n=$((n + 1))
        same "$(printf '%s\n' "$words" | sed -n "${n}p")" "$want" || ok=false
    done
    [ "$(printf '%s\n' "$words" | grep -c .)" -eq $# ] || ok=false
    if $ok; then
        echo "ok: pkg-config $options tambrix: $given"
    else
        echo "FAIL: pkg-config $options tambrix gives '$given': want $* and nothing more" >&2
        status=1
    fi
}
status=0
expect --cflags "-I$includedir"
expect --libs "-L$libdir" -ltambrix
expect "--static --libs" "-L$libdir" -ltambrix
# The build runs whatever the checks found, so that its failure shows too.
"$@" || exit
exit $status
