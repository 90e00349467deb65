# Sourced by the packaging tests. Every run works in its own temporary
# directory, removed again when the test ends, so tests run in parallel.
set -eu

# Fails the test with a message on standard error.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# `voltessa_stage BUILD_DIR` installs the build tree under /usr inside a
# fresh temporary directory, $STAGE.
voltessa_stage() {
  STAGE=$(mktemp -d "${TMPDIR:-/tmp}/voltessa-stage.XXXXXX")
  trap 'rm -rf "$STAGE"' EXIT
  DESTDIR="$STAGE" cmake --install "$1" --prefix /usr >/dev/null
}

# `expect_files LIST TEXT SCRATCH_DIR`: the lines "MODE PATH" of TEXT are
# those of the file LIST, in any order; otherwise shows the difference and
# fails.
expect_files() {
  LC_ALL=C sort -k2 "$1" >"$3/expected"
  printf '%s\n' "$2" | LC_ALL=C sort -k2 >"$3/actual"
  diff -u "$3/expected" "$3/actual" >&2 || fail "files differ from $1"
}
