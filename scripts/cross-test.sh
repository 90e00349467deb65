#!/usr/bin/env bash
# Builds the core, voltessa-calc and their tests for other CPUs with
# Debian's cross compilers and runs the tests under qemu user-mode
# emulation: the same digits on every host, not only where an x87 unit
# can check them.
#
#   scripts/cross-test.sh [TARGET...]
#
# TARGET is aarch64, s390x, armhf, i686, ppc64el, mips64el, mipsel or
# armel (README.md, "Other CPUs", says what each checks); without one it
# checks all eight.
# The target "portable" is this host's own build with the 128-bit
# arithmetic of the 32-bit targets and UndefinedBehaviorSanitizer, which
# finds a fault there without emulation. For a CPU target it installs what a target needs
# (the foreign architecture, the cross compiler, the target's MPFR, GMP,
# ICU and GoogleTest, qemu-user) and builds in build-cross/TARGET with
# VOLTESSA_JOBS parallel jobs (default: all cores). Safe to run again:
# installed packages and finished builds are kept.
set -euo pipefail
VOLTESSA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$VOLTESSA_ROOT"
source scripts/setup.sh

# Debian architecture and cross compiler triplet of each target.
declare -A ARCH=([aarch64]=arm64 [s390x]=s390x [armhf]=armhf [i686]=i386
                 [ppc64el]=ppc64el [mips64el]=mips64el [mipsel]=mipsel [armel]=armel)
declare -A TRIPLET=([aarch64]=aarch64-linux-gnu [s390x]=s390x-linux-gnu
                    [armhf]=arm-linux-gnueabihf [i686]=i686-linux-gnu
                    [ppc64el]=powerpc64le-linux-gnu [mips64el]=mips64el-linux-gnuabi64
                    [mipsel]=mipsel-linux-gnu [armel]=arm-linux-gnueabi)
ALL_TARGETS=(aarch64 s390x armhf i686 ppc64el mips64el mipsel armel)

fail() {
  echo "cross-test: $*" >&2
  exit 1
}

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${ALL_TARGETS[@]}")
for target in "${targets[@]}"; do
  [ -n "${ARCH[$target]:-}" ] || [ "$target" = portable ] ||
    fail "unknown target '$target' (${ALL_TARGETS[*]} portable)"
done

jobs=${VOLTESSA_JOBS:-$(nproc)}
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# Every multiarch copy of a library must have the host's version (they
# share files), so the target's C library is pinned to the host's; apt
# would otherwise pick a newer one and stop with "held broken packages".
install_target() {
  local target=$1 arch=${ARCH[$1]} host pkg
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    "${as_root[@]}" dpkg --add-architecture "$arch"
  fi
  voltessa_cross_packages "$arch" "${TRIPLET[$target]}"
  host=$(dpkg --print-architecture)
  local wanted=("${VOLTESSA_CROSS_PACKAGES[@]}")
  for pkg in libc6 libstdc++6 libgcc-s1; do
    wanted+=("$pkg:$arch=$(dpkg-query -W -f='${Version}' "$pkg:$host")")
  done
  # The locale sources for the locale test, from the same C library.
  wanted+=("locales=$(dpkg-query -W -f='${Version}' "libc6:$host")")
  # Installing updates the package lists first, which then include the
  # architecture just added.
  voltessa_install_missing "${wanted[@]}" ||
    fail "$target: cannot install what it needs (see apt's message above)"
}

# Installing ICU's -dev package for a foreign architecture pulls in that
# architecture's whole C development stack, whose versions cannot always
# match the host's; installing the host's pulls in the host's libc6-dev,
# which may upgrade the host's C library past the version a target's
# archive has (libc6 of every architecture must be the same version). So
# the target's package is only unpacked, under build-cross/, for
# its headers and .pc files, with the link names beside them pointing at
# the target's installed libicu72.
icu_pkg_config() {
  local arch=$1 dir=$2 multiarch version lib pc
  multiarch=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
  version=$(dpkg-query -W -f='${Version}' "libicu72:$arch")
  if [ "$(cat "$dir/version" 2>/dev/null)" != "$version" ]; then
    rm -rf "$dir" && mkdir -p "$dir/deb" "$dir/root"
    # As root apt would fetch as its own user, who may not write here.
    (cd "$dir/deb" && apt-get -o APT::Sandbox::User="$(id -un)" download -qq \
       "libicu-dev:$arch=$version") ||
      fail "cannot download libicu-dev:$arch=$version (see apt's message above)"
    dpkg-deb -x "$dir"/deb/*.deb "$dir/root" || fail "cannot unpack $dir/deb"
    echo "$version" >"$dir/version"
  fi
  mkdir -p "$dir/lib" "$dir/pkgconfig"
  for lib in icuuc icui18n icudata; do
    [ -e "/usr/lib/$multiarch/lib$lib.so.72" ] || fail "no /usr/lib/$multiarch/lib$lib.so.72"
    ln -sfn "/usr/lib/$multiarch/lib$lib.so.72" "$dir/lib/lib$lib.so"
  done
  for pc in icu-uc icu-i18n; do
    sed -e "s|^prefix = .*|prefix = $dir/root/usr|" -e "s|^libdir = .*|libdir = $dir/lib|" \
      "$dir/root/usr/lib/$multiarch/pkgconfig/$pc.pc" >"$dir/pkgconfig/$pc.pc"
  done
}

# Seconds since the epoch, for the per-target times at the end.
now() { date +%s; }

results=()
run_target() {
  local target=$1 dir=build-cross/$1 start installed built
  start=$(now)
  local options=()
  if [ "$target" = portable ]; then
    options=(-DVOLTESSA_PORTABLE_U128=ON -DVOLTESSA_BUILD_APP=OFF -DVOLTESSA_BUILD_BENCH=OFF
             "-DCMAKE_CXX_FLAGS=-fsanitize=undefined -fno-sanitize-recover=all")
  else
    install_target "$target"
    # Beside the build directories, so that a fresh build of a target
    # does not fetch it again.
    local icu=$VOLTESSA_ROOT/build-cross/icu/${ARCH[$target]}
    icu_pkg_config "${ARCH[$target]}" "$icu"
    options=(-DCMAKE_TOOLCHAIN_FILE="$VOLTESSA_ROOT/cmake/toolchains/$target.cmake"
             -DVOLTESSA_CROSS_PKG_CONFIG_PATH="$icu/pkgconfig")
  fi
  installed=$(now)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  built=$(now)
  local exclude=()
  if [ "$target" = i686 ] && [ "$(uname -m)" = x86_64 ] &&
     "$dir"/bin/voltessa_calc_tests --gtest_list_tests >/dev/null 2>&1; then
    # An x86-64 host runs i686 code itself (where its kernel runs 32-bit
    # programs), with a real x87 unit to compare against, and about eight
    # times faster than qemu.
    echo "cross-test: i686 x87 differential test natively on this x86-64 host"
    "$dir"/bin/voltessa_calc_tests --gtest_filter='X87Differential.*' ||
      fail "i686: the x87 differential test failed"
    exclude=(-E '^X87Differential\.')
  fi
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "${exclude[@]}" ||
    fail "$target: tests failed (log: $dir/Testing/Temporary/LastTest.log)"
  results+=("$target: passed; install $((installed - start)) s, build $((built - installed)) s, tests $(($(now) - built)) s")
}

all_start=$(now)
for target in "${targets[@]}"; do
  run_target "$target"
done
printf 'cross-test: %s\n' "${results[@]}"
# The whole run, what CI's time limit must hold.
echo "cross-test: ${#targets[@]} targets in $(($(now) - all_start)) s"
