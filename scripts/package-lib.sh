# Sourced by scripts/package-check.sh: building the Debian package from a
# copy of the source tree, and the checks every built package must pass.
# Expects VOLTESSA_ROOT to be set.

# The application id, from the one place the build takes it.
voltessa_app_id() {
  sed -n 's/^set(VOLTESSA_APP_ID "\(.*\)")$/\1/p' \
    "$VOLTESSA_ROOT/packaging/AppId.cmake"
}

# `voltessa_copy_source DIR` copies the files git knows (committed or
# not, none it ignores) to DIR/voltessa, the directory the package is
# built in: dpkg-buildpackage writes the packages next to it, in DIR.
voltessa_copy_source() {
  mkdir -p "$1/voltessa"
  (cd "$VOLTESSA_ROOT" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
     tar --null -T - -cf -) | tar -xf - -C "$1/voltessa"
}

# `voltessa_deb_build DIR`: the binary packages, built from DIR/voltessa,
# on 8 cores unless DEB_BUILD_OPTIONS says otherwise.
voltessa_deb_build() {
  (cd "$1/voltessa" &&
     DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=8}" dpkg-buildpackage -us -uc -b
  ) >"$1/build.log" 2>&1 ||
    { tail -n 15 "$1/build.log" >&2; voltessa_package_fail "dpkg-buildpackage failed"; }
}

# `voltessa_deb_inspect DIR` checks the packages that voltessa_deb_build
# left in DIR: lintian, pedantic, has nothing to say (a tag that had to
# stay would be overridden, with the reason, in
# debian/voltessa.lintian-overrides; none has to); both programs are
# hardened; the files; the dependencies.
voltessa_deb_inspect() {
  local deb
  deb=$(echo "$1"/voltessa_*_*.deb)
  [ -f "$deb" ] || voltessa_package_fail "no voltessa_*.deb in $1"
  lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    "$1"/voltessa_*.changes || voltessa_package_fail "lintian has tags to show"
  rm -rf "$1/unpacked"
  dpkg-deb -x "$deb" "$1/unpacked"
  # Everything but control flow marks (CET), which no program linked on
  # Debian 12 can have: its C library's start-up files have none.
  hardening-check --nocfprotection --quiet \
    "$1/unpacked/usr/bin/voltessa" "$1/unpacked/usr/bin/voltessa-calc" ||
    voltessa_package_fail "hardening-check finds a program unprotected"
  voltessa_deb_files "$deb" "$1"
  voltessa_deb_depends "$deb"
  echo "package-check: $(basename "$deb") passes lintian and hardening-check"
}

# One line on standard error, and the check fails.
voltessa_package_fail() {
  echo "package-check: $*" >&2
  exit 1
}

# `voltessa_deb_files DEB DIR`: the package holds the files of a plain
# installation (packaging/tests/expected-files.txt) with their modes, plus
# its copyright and changelog, all owned by root.
voltessa_deb_files() {
  { cat "$VOLTESSA_ROOT/packaging/tests/expected-files.txt"
    printf '%s\n' '-rw-r--r-- usr/share/doc/voltessa/changelog.gz' \
                  '-rw-r--r-- usr/share/doc/voltessa/copyright'
  } | LC_ALL=C sort -k2 >"$2/expected"
  # dpkg-deb -c: mode, owner/group, size, date, time, ./path
  dpkg-deb -c "$1" | awk '$1 !~ /^d/ { sub("^\\./", "", $6); print $1, $6 }' |
    LC_ALL=C sort -k2 >"$2/actual"
  diff -u "$2/expected" "$2/actual" >&2 ||
    voltessa_package_fail "the package's files differ from those expected"
  dpkg-deb -c "$1" | awk '$2 != "root/root" { exit 1 }' ||
    voltessa_package_fail "files not owned by root/root"
}

# Linked libraries come from dh_shlibdeps; the font and Qt's translations
# are loaded at run time and named by hand; a build or test library is no
# dependency; what the program does without is only recommended.
voltessa_deb_depends() {
  local depends package recommended="fonts-noto-cjk qt6-wayland xdg-utils"
  depends=$(dpkg-deb -f "$1" Depends)
  for package in libc6 libqt6widgets6 libqt6gui6 libmpfr6 libgmp10 \
      fonts-arphic-uming qt6-translations-l10n; do
    voltessa_names "$depends" "$package" ||
      voltessa_package_fail "Depends lacks $package: $depends"
  done
  for package in libqrencode4 libzbar0 $recommended; do
    ! voltessa_names "$depends" "$package" ||
      voltessa_package_fail "Depends names $package: $depends"
  done
  for package in $recommended; do
    voltessa_names "$(dpkg-deb -f "$1" Recommends)" "$package" ||
      voltessa_package_fail "Recommends lacks $package"
  done
}

# `voltessa_names FIELD PACKAGE`: the relation field names the package.
voltessa_names() {
  printf '%s\n' "$1" | grep -Eq "(^|, )$2( |,|$)"
}
