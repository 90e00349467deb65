#!/usr/bin/env bash
# The Windows edition's tests, under wine (scripts/windows-build.sh first):
#  - the core's and voltessa-calc's tests as Windows programs (ctest);
#  - voltessa-calc.exe against the Linux voltessa-calc, byte for byte on
#    standard output and standard error, and on the exit status: every
#    reference case and every locale environment of the shared tables, the
#    bench's realistic lines one by one and as one --batch, the example
#    tariffs, and the failures to read and write;
#  - the setup program, installed, driven and uninstalled under Xvfb
#    (scripts/windows-install-test.sh).
# The Linux programs come from build/ (made when missing).
set -euo pipefail
VOLTESSA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$VOLTESSA_ROOT"
# shellcheck source=setup.sh
source scripts/setup.sh
# The display, window manager, key presses, clipboard and screenshots of
# the installer's test; the Linux build's test libraries (the bench).
voltessa_install_missing xvfb xauth x11-utils openbox xdotool xclip imagemagick \
  libgtest-dev libbenchmark-dev libfast-float-dev
jobs=${VOLTESSA_WIN_JOBS:-$(nproc)}
[ -f build-win/CMakeCache.txt ] ||
  { echo "windows-test: build-win/ is not configured; run scripts/windows-build.sh" >&2; exit 1; }
cmake --build build-win -j "$jobs"
[ -f build/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build build -j "$jobs" --target voltessa-calc voltessa-case-fields voltessa-batch-bench

export WINEPREFIX=$VOLTESSA_ROOT/build-win/wine-prefix
# One wine server for the whole run, so that each program starts at once;
# stopped (with this prefix's programs only) when the run ends.
mkdir -p "$WINEPREFIX"
wineserver -p
# Its first program starts wine's services, which must hold none of the
# streams of the tests that follow (ctest would wait for them to close).
scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 </dev/null
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
work=$(mktemp -d)

ctest_status=0
# Once in a few thousand starts on a loaded machine, wine itself fails to
# start a program (at once, with no output); a test is run once more then.
ctest --test-dir build-win -j "$jobs" --output-on-failure --repeat until-pass:2 ||
  ctest_status=$?

linux=build/bin/voltessa-calc
windows=(scripts/wine-run.sh build-win/bin/voltessa-calc.exe)
failures=0
checked=0
# wine turns the host's argv into the program's wide command line by the
# host's character set, so the non-locale cases run under C.UTF-8 (on
# both sides), which means "." as plainly as C does.
# compare NAME INPUT VARIABLES ARGS...: both tools with the locale
# variables VARIABLES (space-separated, the others unset) and ARGS, INPUT
# on standard input; standard output into $output when set (then only
# standard error and the status are compared).
compare() {
  local name=$1 input=$2 variables=$3
  shift 3
  local -a env_args=(env -u LC_ALL -u LC_NUMERIC -u LANG)
  [ -n "$variables" ] && read -r -a assignments <<<"$variables" && env_args+=("${assignments[@]}")
  local status=0
  "${env_args[@]}" "$linux" "$@" <"$input" >"${output:-$work/l.out}" 2>"$work/l.err" || status=$?
  echo "$status" >"$work/l.status"
  # A failed start of wine (see ctest above) says nothing at all, where
  # the Linux tool said something: the Windows tool is run once more then.
  local attempt
  for attempt in 1 2; do
    status=0
    "${env_args[@]}" "${windows[@]}" "$@" <"$input" >"${output:-$work/w.out}" 2>"$work/w.err" ||
      status=$?
    [ -s "${output:-$work/w.out}" ] || [ -s "$work/w.err" ] ||
      { [ ! -s "${output:-$work/l.out}" ] && [ ! -s "$work/l.err" ]; } && break
  done
  echo "$status" >"$work/w.status"
  checked=$((checked + 1))
  local stream streams=(out err status)
  [ -n "${output:-}" ] && streams=(err status)
  for stream in "${streams[@]}"; do
    if ! cmp -s "$work/l.$stream" "$work/w.$stream"; then
      echo "windows-test: $name: the $stream differs (Linux, then Windows):" >&2
      diff <(od -c "$work/l.$stream") <(od -c "$work/w.$stream") | head -n 12 >&2 || true
      failures=$((failures + 1))
      return 0
    fi
  done
}

: >"$work/empty"
build/bin/voltessa-case-fields --fields >"$work/fields"
mapfile -d '' fields <"$work/fields"
for ((i = 0; i < ${#fields[@]}; i += 3)); do
  compare "reference case $((i / 3 + 1))" "$work/empty" "LC_ALL=C.UTF-8" \
    "${fields[i]}" "${fields[i + 1]}" "${fields[i + 2]}"
done
# Arguments beyond ASCII, which Windows' ANSI argv would change: full-width
# digits, other separators, a character outside the BMP.
compare "full-width digits" "$work/empty" "LC_ALL=C.UTF-8" １０００ １０ ０.５
compare "U+066B as the separator" "$work/empty" "LC_ALL=C.UTF-8" --decimal-separator=٫ 1000 10 0٫5
compare "U+3002 in the price" "$work/empty" "LC_ALL=C.UTF-8" 1000 10 0。5
compare "an emoji" "$work/empty" "LC_ALL=C.UTF-8" 😀 10 0.5
printf '%s\t%s\t%s\n' "${fields[@]}" >"$work/reference.tsv"
compare "reference cases, --batch" "$work/reference.tsv" "LC_ALL=C.UTF-8" --batch

printf '60\t24\t0.6\n1000\t10\t0,5\n' >"$work/two.tsv"
while IFS= read -r variables; do
  compare "locale '$variables'" "$work/empty" "$variables" 60 24 0.6
  compare "locale '$variables', --batch" "$work/two.tsv" "$variables" --batch
done < <(build/bin/voltessa-case-fields --environments)

# No locale variable for the program: the separator is the user's locale's
# (wine's, which it takes from its own LC_ALL), as Linux gives it for that
# locale named by LC_ALL: "0.6" is refused where the separator is not ".".
# (ASCII arguments: wine reads these through a locale the host may lack.)
for locale in de_DE.UTF-8 fa_IR.UTF-8 de_CH.UTF-8; do
  LC_ALL=$locale "$linux" 60 24 0.6 >"$work/l.out" 2>&1 || true
  env -u LANG -u LC_NUMERIC LC_ALL=$locale scripts/wine-run.sh cmd /c \
    'set LC_ALL=&& build-win\bin\voltessa-calc.exe 60 24 0.6' >"$work/w.out" 2>&1 || true
  checked=$((checked + 1))
  if ! cmp -s "$work/l.out" "$work/w.out"; then
    echo "windows-test: the user's locale $locale: $(cat "$work/l.out") against" \
      "$(cat "$work/w.out")" >&2
    failures=$((failures + 1))
  fi
done

# The tariffs: every example file with the same fields, which fit some
# files and not others (one figure or one per period), each file also for
# a calendar month and as one --batch; then a malformed file and a missing
# one. Names with '/', which both tools print alike (wine finds an absolute
# one on the drive of the working directory, Z:, which is the host's /).
tariff_fields=("1500 4 2600" "1500 4/2 2600" "1500 4/2 1800/800" "1000 2.5 2000.5"
  "60 24 0" "3000 24 99999" "1500 20/5 2600" "0 0 0")
for file in tariffs/*.toml; do
  : >"$work/tariff.tsv"
  for three in "${tariff_fields[@]}"; do
    read -r -a args <<<"$three"
    compare "$file: $three" "$work/empty" "LC_ALL=C.UTF-8" --tariff="$file" "${args[@]}"
    printf '%s\t%s\t%s\n' "${args[@]}" >>"$work/tariff.tsv"
  done
  compare "$file: December" "$work/empty" "LC_ALL=C.UTF-8" --tariff="$file" --month=12 1500 4 2600
  compare "$file, --batch" "$work/tariff.tsv" "LC_ALL=C.UTF-8" --batch --tariff="$file" --month=7
done
printf 'name = "x"\nsource = "s"\ndate = "d"\nspan = "year"\nbounds = [2760, 2000]\nprices = [1, 2, 3]\n' \
  >"$work/bad.toml"
compare "a malformed tariff" "$work/empty" "LC_ALL=C.UTF-8" --tariff="$work/bad.toml" 1 2 3
compare "a missing tariff" "$work/empty" "LC_ALL=C.UTF-8" --tariff=tariffs/none.toml 1 2 3

build/bin/voltessa-batch-bench --lines --count 100000 >"$work/realistic.tsv"
compare "100,000 realistic lines, --batch" "$work/realistic.tsv" "LC_ALL=C.UTF-8" --batch
head -n 200 "$work/realistic.tsv" >"$work/first.tsv"
while IFS= read -r line; do
  mapfile -t -d $'\t' three < <(printf '%s' "$line")
  compare "realistic line '$line'" "$work/empty" "LC_ALL=C.UTF-8" "${three[@]}"
done <"$work/first.tsv"

# Reading and writing failures: a full device, endless input into one, a
# directory as input.
output=/dev/full compare "writing to /dev/full" "$work/empty" "LC_ALL=C.UTF-8" 1000 10 0.5
# Endless input: each tool stops at the first failed write, with the same words.
for side in l w; do
  tool=$linux
  [ "$side" = w ] && tool="${windows[*]}"
  # shellcheck disable=SC2086  # the Windows command is two words
  { yes 1000 | LC_ALL=C $tool --batch >/dev/full 2>"$work/$side.err"
    echo "${PIPESTATUS[1]}" >"$work/$side.status"; } || true
done
checked=$((checked + 1))
if ! cmp -s "$work/l.err" "$work/w.err" || ! cmp -s "$work/l.status" "$work/w.status"; then
  echo "windows-test: endless --batch into /dev/full: $(cat "$work/l.status" "$work/l.err")" \
    "against $(cat "$work/w.status" "$work/w.err")" >&2
  failures=$((failures + 1))
fi
# A directory as input: both exit 74 and say so, each with its C
# runtime's reason (Linux "Is a directory", Windows "Invalid argument").
for tool in "$linux" "${windows[*]}"; do
  status=0
  # shellcheck disable=SC2086  # the Windows command is two words
  LC_ALL=C $tool --batch </ 2>"$work/dir.err" || status=$?
  checked=$((checked + 1))
  if [ "$status" -ne 74 ] || ! grep -q '^voltessa-calc: cannot read standard input: ' "$work/dir.err"; then
    echo "windows-test: $tool with a directory as input: status $status, $(cat "$work/dir.err")" >&2
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ] || [ "$ctest_status" -ne 0 ]; then
  echo "windows-test: $failures of $checked comparisons differ; ctest exited $ctest_status" >&2
  exit 1
fi
echo "windows-test: the tests passed under wine; voltessa-calc.exe matched voltessa-calc in" \
  "all $checked comparisons"
wineserver -k 2>/dev/null || true
scripts/windows-install-test.sh
