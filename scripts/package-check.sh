#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage and checks it:
#
#   scripts/package-check.sh           on this machine: build, lintian,
#                                      hardening-check, the files and the
#                                      dependencies; then install it, start
#                                      it from its desktop entry (under
#                                      Xvfb) and purge it
#   scripts/package-check.sh --chroot  in a fresh Debian 12 chroot made by
#                                      mmdebstrap: the same checks on a
#                                      build from Build-Depends alone, built
#                                      twice in two directories to compare
#                                      the bytes, then installed in a second,
#                                      minimal chroot with its dependencies
#                                      and started from its desktop entry
#
# VOLTESSA_WEB_HOST, when set, is the web host of the package (debian/rules).
# Installs the tools it needs (through sudo when not root); --chroot must
# run as root.
set -euo pipefail
VOLTESSA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$VOLTESSA_ROOT"
source scripts/setup.sh
source scripts/package-lib.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/voltessa-package.XXXXXX")
# Never into a file system mounted below (a chroot's /proc or /dev).
trap 'rm -rf --one-file-system "$work"' EXIT

if [ "${1:-}" = --chroot ]; then
  [ "$(id -u)" -eq 0 ] ||
    voltessa_package_fail "--chroot needs root, for the chroots and their mounts"
  source scripts/package-chroot.sh
  voltessa_install_missing "${VOLTESSA_PACKAGE_TOOLS[@]}" mmdebstrap
  voltessa_chroot_check "$work"
  exit
fi

voltessa_install_missing "${VOLTESSA_PACKAGE_TOOLS[@]}" xvfb xauth xdotool x11-utils
voltessa_copy_source "$work"
voltessa_deb_build "$work"
voltessa_deb_inspect "$work"

# Installed as a user would, with what it depends on, started from the menu
# entry, then purged: nothing of it may stay behind.
deb=$(echo "$work"/voltessa_*_*.deb)
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 \
  install -y -qq --no-install-recommends "$deb" >"$work/install.log"
files=$(dpkg-query -L voltessa | while read -r f; do [ -f "$f" ] && echo "$f"; done)
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  packaging/tests/launch-desktop.sh / "$(voltessa_app_id)" || status=$?
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 purge -y -qq voltessa >/dev/null
for f in $files; do
  [ ! -e "$f" ] || { echo "package-check: $f stays after the purge" >&2; exit 1; }
done
[ $status -eq 0 ] || { echo "package-check: the installed program did not start" >&2; exit 1; }
echo "package-check: installed, started from its desktop entry and purged"
