# The web edition's libraries: GMP and MPFR from Debian's source packages,
# built with emscripten into a cache outside the source tree, once per
# version. Sourced by scripts/web-build.sh; defines voltessa_web_deps.

VOLTESSA_WEB_CACHE=${VOLTESSA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/voltessa-web}

# Source packages need a deb-src line; Debian 12 images carry none.
voltessa_web_enable_sources() {
  apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Adding a deb-src entry for bookworm main" >&2
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${sudo[@]}" tee /etc/apt/sources.list.d/voltessa-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq >&2
}

# Unpacks source package $1 into $2 (a fresh directory).
voltessa_web_source() {
  local package=$1 dir=$2
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq -o APT::Sandbox::User=root "$package" >/dev/null)
}

voltessa_web_build_gmp() {
  local src prefix=$1 work=$2
  voltessa_web_source gmp "$work/gmp"
  src=$(find "$work/gmp" -mindepth 1 -maxdepth 1 -type d -name 'gmp-*')
  # Debian strips the manual as non-free, and its Makefile.in with it;
  # configure still wants one.
  [ -e "$src/doc/Makefile.in" ] ||
    { mkdir -p "$src/doc" && printf 'all:\n\t@:\n.DEFAULT:\n\t@:\n' >"$src/doc/Makefile.in"; }
  (cd "$src" && emconfigure ./configure --host=none --build="$(gcc -dumpmachine)" \
    --disable-assembly --disable-shared --enable-static --disable-cxx \
    --prefix="$prefix" CC_FOR_BUILD=gcc >"$work/gmp.log" 2>&1 &&
    emmake make -j "$VOLTESSA_WEB_JOBS" >>"$work/gmp.log" 2>&1 &&
    emmake make install >>"$work/gmp.log" 2>&1) ||
    { echo "web-build: building GMP failed, see $work/gmp.log" >&2; return 1; }
}

voltessa_web_build_mpfr() {
  local src prefix=$1 work=$2
  voltessa_web_source mpfr4 "$work/mpfr"
  src=$(find "$work/mpfr" -mindepth 1 -maxdepth 1 -type d -name 'mpfr*')
  (cd "$src" && emconfigure ./configure --host=none --build="$(gcc -dumpmachine)" \
    --disable-shared --enable-static --disable-thread-safe --with-gmp="$prefix" \
    --prefix="$prefix" >"$work/mpfr.log" 2>&1 &&
    emmake make -j "$VOLTESSA_WEB_JOBS" >>"$work/mpfr.log" 2>&1 &&
    emmake make install >>"$work/mpfr.log" 2>&1) ||
    { echo "web-build: building MPFR failed, see $work/mpfr.log" >&2; return 1; }
}

# Prints the prefix holding lib/libgmp.a and lib/libmpfr.a, building them
# when the cache has none for these source versions and this emscripten.
voltessa_web_deps() {
  voltessa_web_enable_sources || return 1
  local key prefix work
  key=$(apt-cache showsrc gmp mpfr4 2>/dev/null | sed -n 's/^Version: //p' | sort -u | tr ':\n' '-_')
  key+=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
  prefix=$VOLTESSA_WEB_CACHE/$key
  if [ -e "$prefix/lib/libmpfr.a" ] && [ -e "$prefix/lib/libgmp.a" ]; then
    echo "$prefix"
    return 0
  fi
  work=$VOLTESSA_WEB_CACHE/work
  rm -rf "$prefix" "$work" && mkdir -p "$work"
  echo "Building GMP and MPFR with emscripten into $prefix" >&2
  voltessa_web_build_gmp "$prefix" "$work" >&2 && voltessa_web_build_mpfr "$prefix" "$work" >&2 ||
    { rm -rf "$prefix"; return 1; }
  rm -rf "$work"
  echo "$prefix"
}
