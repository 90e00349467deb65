# Sourced by scripts/package-check.sh --chroot: the package built, twice,
# in a fresh Debian 12 chroot that holds only what Build-Depends brings,
# and installed in another one that holds only Debian's minimal system.
# Both chroots come from Debian's mirror through mmdebstrap and are removed
# again; the packages are checked on this machine (voltessa_deb_inspect).

VOLTESSA_DEBIAN_SOURCES=(
  "deb http://deb.debian.org/debian bookworm main"
  "deb http://deb.debian.org/debian bookworm-updates main"
  "deb http://deb.debian.org/debian-security bookworm-security main"
)

# `voltessa_chroot_check WORK` does it all in the scratch directory WORK.
voltessa_chroot_check() {
  voltessa_copy_source "$1/source"
  voltessa_chroot_build "$1"
  local deb
  for deb in "$1"/a/*.deb; do
    cmp "$deb" "$1/b/$(basename "$deb")" ||
      voltessa_package_fail "$(basename "$deb") differs between two builds"
  done
  echo "package-check: two builds in two directories gave the same bytes"
  voltessa_deb_inspect "$1/a"
  voltessa_chroot_install "$1"
}

# The same source built in /build/a/voltessa and /build/second/voltessa;
# the results come out to WORK/a and WORK/b.
voltessa_chroot_build() {
  local build='set -e
    export DEBIAN_FRONTEND=noninteractive DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=8}"
    apt-get build-dep -y -qq /build/a/voltessa >/dev/null
    for dir in /build/a /build/second; do
      (cd "$dir/voltessa" && dpkg-buildpackage -us -uc -b) >"$dir/build.log" 2>&1 ||
        { tail -n 15 "$dir/build.log" >&2; exit 1; }
      rm -rf "$dir/voltessa"
    done'
  mkdir -p "$1/a" "$1/b"
  mmdebstrap --quiet --variant=buildd bookworm "$1/build-root" \
    "${VOLTESSA_DEBIAN_SOURCES[@]}" \
    --customize-hook='mkdir -p "$1/build/a" "$1/build/second"' \
    --customize-hook="copy-in $1/source/voltessa /build/a" \
    --customize-hook="copy-in $1/source/voltessa /build/second" \
    --customize-hook="chroot \"\$1\" env VOLTESSA_WEB_HOST=${VOLTESSA_WEB_HOST:-voltessa.example} sh -c '$build'" \
    --customize-hook="sync-out /build/a $1/a" \
    --customize-hook="sync-out /build/second $1/b" ||
    voltessa_package_fail "the chroot build failed"
  rm -rf --one-file-system "$1/build-root"
}

# Installed with apt in a minimal system: what it brings along is listed,
# the command line gives a result and the program starts from its desktop
# entry (the X tools come after the package, so they cannot satisfy it).
voltessa_chroot_install() {
  local id check
  id=$(voltessa_app_id)
  check='set -e
    export DEBIAN_FRONTEND=noninteractive
    cd /check
    apt-get install -y -qq --no-install-recommends ./voltessa_*_*.deb >install.log
    dpkg-query -W -f="\${binary:Package}\n" | sort >after-install.txt
    voltessa-calc 1000 10 0.5
    apt-get install -y -qq --no-install-recommends xvfb xauth xdotool x11-utils >/dev/null
    mkdir -p /run/user
    xvfb-run -a -s "-screen 0 1280x1024x24" packaging/tests/launch-desktop.sh / '"$id"
  mkdir -p "$1/install" "$1/install-root"
  # The test's private mount namespace (scripts/with-private-lock.sh) makes
  # the mounts of "/" private, which only a mount point allows: the root of
  # the chroot is made one.
  mount --bind "$1/install-root" "$1/install-root"
  mmdebstrap --quiet --variant=minbase bookworm "$1/install-root" \
    "${VOLTESSA_DEBIAN_SOURCES[@]}" \
    --customize-hook='dpkg-query --admindir="$1/var/lib/dpkg" -W -f="\${binary:Package}\n" | sort >"$1/before.txt"' \
    --customize-hook='mkdir -p "$1/check/packaging" "$1/check/scripts"' \
    --customize-hook="copy-in $(echo "$1"/a/voltessa_*_*.deb) /check" \
    --customize-hook="copy-in $VOLTESSA_ROOT/packaging/tests /check/packaging" \
    --customize-hook="copy-in $VOLTESSA_ROOT/scripts/with-private-lock.sh /check/scripts" \
    --customize-hook="chroot \"\$1\" sh -c '$check'" \
    --customize-hook="copy-out /before.txt /check/after-install.txt $1/install" ||
    { umount "$1/install-root"
      voltessa_package_fail "the package does not install or start in a minimal Debian 12"; }
  umount "$1/install-root"
  rm -rf --one-file-system "$1/install-root"
  echo "package-check: installed in a minimal Debian 12, it brought:"
  comm -13 "$1/install/before.txt" "$1/install/after-install.txt" | tr '\n' ' '
  echo
}
