#!/bin/sh
# Builds the Debian package with CPack and checks it: the same files as a
# plain installation, owned by root, and the run-time dependencies.
# Usage: check-deb.sh BUILD_DIR EXPECTED_LIST VERSION
. "$(dirname "$0")/helpers.sh"
version=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/voltessa-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$1/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
set -- "$work"/voltessa_*.deb "$2"
[ $# -eq 2 ] && [ -f "$1" ] || fail "expected one voltessa_*.deb in $work"
deb=$1

# dpkg-deb -c: mode, owner/group, size, date, time, ./path
contents=$(dpkg-deb -c "$deb")
actual=$(printf '%s\n' "$contents" | awk '$1 !~ /^d/ { sub("^\\./", "", $6); print $1, $6 }')
expect_files "$2" "$actual" "$work"
printf '%s\n' "$contents" | awk '$2 != "root/root" { exit 1 }' ||
  fail "files not owned by root/root"

# Linked libraries come from shlibdeps; fonts and translations are loaded at
# run time and named by hand. Build-time and test-only libraries stay out.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libqt6widgets6 libqt6gui6 libmpfr6 libgmp10 \
    fonts-arphic-uming fonts-noto-cjk qt6-translations-l10n; do
  printf '%s\n' "$depends" | grep -Eq "(^|, )$package( |,|$)" ||
    fail "Depends lacks $package: $depends"
done
printf '%s\n' "$depends" | grep -Eq 'qrencode|zbar' &&
  fail "Depends names a build or test library: $depends"
[ "$(dpkg-deb -f "$deb" Package Version)" = "Package: voltessa
Version: $version-1" ] || fail "unexpected Package/Version"
echo "ok: $(basename "$deb"), Depends: $depends"
