# Shared by run.sh and test.sh: install the Debian packages the build and
# the tests need (only those missing), then configure and build build/.
# Sourced, not run; expects VOLTESSA_ROOT to be set.

VOLTESSA_PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libmpfr-dev libgmp-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  fonts-noto-cjk fonts-arphic-uming
  libqrencode-dev libzbar-dev libpng-dev
  libgtest-dev libbenchmark-dev
  librsvg2-bin file libxcb1-dev
)
VOLTESSA_TEST_PACKAGES=(
  xvfb xauth xdotool x11-utils
  zbar-tools clang libclang-rt-14-dev locales
  desktop-file-utils appstream qt6ct qt6-gtk-platformtheme
)

voltessa_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # Wait for another apt or dpkg run instead of failing at once.
  local wait=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" apt-get "${wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install \
    -y -qq --no-install-recommends "${missing[@]}"
}

voltessa_build() {
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)"
}
