# Shared by run.sh and test.sh: install the Debian packages the build and
# the tests need (only those missing), then configure and build build/.
# scripts/cross-test.sh uses its installer and its list for a target.
# Sourced, not run; expects VOLTESSA_ROOT to be set.

# What building and running the programs needs (./run.sh).
VOLTESSA_PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libmpfr-dev libgmp-dev libicu-dev libtomlplusplus-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  fonts-noto-cjk fonts-arphic-uming
  libqrencode-dev libpng-dev librsvg2-bin libxcb1-dev libfontconfig-dev
  qt6-wayland
)
# What the tests, the benchmarks and the fuzz target need on top (./test.sh).
VOLTESSA_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev libfast-float-dev libzbar-dev libxcb-damage0-dev
  xvfb xauth xdotool x11-utils
  zbar-tools clang libclang-rt-14-dev locales
  desktop-file-utils appstream qt6ct qt6-gtk-platformtheme
  weston openbox dbus-x11
  orca speech-dispatcher
  fcitx5 fcitx5-frontend-qt6 fcitx5-pinyin fcitx5-chinese-addons
  fcitx5-module-fullwidth xclip
  sway xwayland wtype jq kwin-wayland
)

# scripts/screenshots.sh: the dark desktop scheme, a window manager, a
# Wayland compositor with its screenshooter, and an X screenshot tool.
VOLTESSA_SCREENSHOT_PACKAGES=(
  xvfb xauth openbox weston qt6-wayland qt6-gtk-platformtheme imagemagick
  zbar-tools
)

# scripts/package-check.sh: the Debian package's build and its checkers
# (mmdebstrap too for a build in a fresh chroot).
VOLTESSA_PACKAGE_TOOLS=(dpkg-dev debhelper fakeroot lintian devscripts)

# scripts/cross-test.sh, for a target of Debian architecture $1 with the
# cross compiler triplet $2: the tools on this host (the cross compiler,
# qemu user-mode emulation, dpkg-architecture) and the target's own
# libraries.
voltessa_cross_packages() {
  VOLTESSA_CROSS_PACKAGES=(
    cmake ninja-build pkg-config dpkg-dev g++-"$2" qemu-user
    libmpfr-dev:"$1" libgmp-dev:"$1" libicu72:"$1" libgtest-dev:"$1"
    libtomlplusplus-dev:"$1"
  )
}

# Installs those of the named packages that are not installed yet, and
# nothing else, so that nothing installed is upgraded; never removes a
# package (rather fail than break the host's tools). A name may carry a
# version, "libc6:armhf=2.36-9", to install exactly that one. Returns
# non-zero, after apt's own message, when apt cannot do it.
voltessa_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "${pkg%%=*}" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # Wait for another apt or dpkg run instead of failing at once.
  local wait=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" apt-get "${wait[@]}" update -qq || return 1
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install \
    -y -qq --no-install-recommends --no-remove "${missing[@]}" </dev/null
}

# Configures and builds with a preset of CMakePresets.json: "default"
# (everything, for the tests) unless another one is named ("run").
voltessa_build() {
  local preset=${1:-default}
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}
