#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the packages in the package preset's build folder as a
# distribution's maintainer would:
#   check_packages.sh BUILD
# lintian and rpmlint find nothing (rpmlint's exceptions carry their
# reasons in cmake/packaging/rpm/rpmlint.toml); the Debian packages are Multi-Arch
# and name their source; the RPMs use RPM's library folder and mark the
# license; the .deb and the .tar.gz hold the same .pc file; and the flags
# in CFLAGS, CXXFLAGS and LDFLAGS, as dpkg-buildflags or %optflags set
# them, reached the compile and link lines.
set -eu
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
ok() { echo "ok: $*"; }

lintian --fail-on error,warning --info "$build"/*.deb && ok "lintian" ||
    fail "lintian"
report=$(rpmlint -c "$root/cmake/packaging/rpm/rpmlint.toml" "$build"/*.rpm 2>&1) || true
case $report in
*" 0 errors, 0 warnings"*) ok "rpmlint" ;;
*) fail "rpmlint: $report" ;;
esac

for deb in "$build"/*.deb; do
    for field in "Multi-Arch: same" "Source: tambrix"; do
        dpkg-deb -f "$deb" | grep -qx "$field" && ok "$deb: $field" ||
            fail "$deb: no '$field'"
    done
done

case $(getconf LONG_BIT) in 64) libdir=/usr/lib64 ;; *) libdir=/usr/lib ;; esac
for rpm in "$build"/*.rpm; do
    files=$(rpm -qlp "$rpm")
    misplaced=$(printf '%s\n' "$files" |
        grep -E '\.so|\.a$|\.pc$|/cmake/' | grep -v "^$libdir/" | grep -v '^/usr/lib/\.build-id/' || true)
    [ -z "$misplaced" ] && ok "$rpm: libraries in $libdir" ||
        fail "$rpm: outside $libdir: $misplaced"
done
runtime=$(ls "$build"/tambrix-[0-9]*.rpm)
rpm -qp --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' "$runtime" |
    grep -q '^l.* /usr/share/licenses/tambrix/LICENSE$' &&
    ok "$runtime: %license LICENSE" || fail "$runtime: LICENSE is not %license"
tar -tzf "$build"/tambrix-*.tar.gz | grep -q '/LICENSE$' &&
    ok ".tar.gz: LICENSE" || fail ".tar.gz holds no LICENSE"

dpkg-deb -x "$build"/libtambrix-dev_*.deb "$work/deb"
tar -xzf "$build"/tambrix-*.tar.gz -C "$work"
deb_pc=$(find "$work/deb" -name tambrix.pc)
tgz_pc=$(find "$work"/tambrix-*/ -name tambrix.pc)
cmp "$deb_pc" "$tgz_pc" && ok "the same .pc file in the .deb and the .tar.gz" ||
    fail "the .deb's and the .tar.gz's .pc files differ"

commands=$(ninja -C "$build" -t commands)
for flag in ${CFLAGS-} ${CXXFLAGS-} ${LDFLAGS-}; do
    printf '%s\n' "$commands" | grep -qF -- "$flag" ||
        fail "$flag from the environment is not on the build's command lines"
done
[ -n "${CFLAGS-}${CXXFLAGS-}${LDFLAGS-}" ] &&
    ok "the environment's flags are on the command lines"
exit $status
