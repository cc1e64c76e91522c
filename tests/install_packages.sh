#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages into this system, builds the downstream
# projects against the system install with no hints of where it is (CMake's
# find_package, pkg-config with make, Meson), runs them, purges both
# packages and checks that no file of theirs is left.  It changes the
# system, so it is for throwaway machines (CI runs it as root):
#   tests/install_packages.sh [PACKAGE_BUILD_DIR]   (default build/package)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
packages=${1:-$root/build/package}
consumer=$root/tests/consumer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step() { echo "== $*"; }

step "dpkg -i"
dpkg -i "$packages"/libtambrix0_*.deb "$packages"/libtambrix-dev_*.deb
files=$(dpkg -L libtambrix0 libtambrix-dev | sort -u)

step "pkg-config"
flags=$(echo $(pkg-config --cflags --libs tambrix))
echo "pkg-config --cflags --libs tambrix: $flags"
if [ "$flags" != "-ltambrix" ]; then
    echo "FAIL: a system install must print just -ltambrix" >&2
    exit 1
fi
make -C "$work" -f "$consumer/Makefile" SRCDIR="$consumer"

step "CMake find_package"
ctest --build-and-test "$consumer" "$work/find_package" \
    --build-generator "Unix Makefiles" \
    --test-command ctest --output-on-failure

step "Meson dependency()"
sh "$consumer/meson-check.sh" meson "$consumer" "$work/meson"

step "dpkg --purge"
dpkg --purge libtambrix-dev libtambrix0
left=""
for file in $files; do
    case $file in
    *tambrix*) [ -e "$file" ] || [ -L "$file" ] && left="$left $file" ;;
    esac
done
found=$(find /usr /etc /var/lib/dpkg/info -name '*tambrix*' 2>/dev/null || true)
if [ -n "$left$found" ]; then
    echo "FAIL: left after purge:$left $found" >&2
    exit 1
fi
echo "ok: nothing of tambrix is left"
