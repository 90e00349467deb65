#!/bin/sh
# Every installed PNG icon is a square RGBA picture of the size its hicolor
# directory names. Usage: check-icons.sh BUILD_DIR
. "$(dirname "$0")/helpers.sh"
voltessa_stage "$1"
count=0
for png in "$STAGE"/usr/share/icons/hicolor/*x*/apps/*.png; do
  [ -f "$png" ] || fail "no PNG icons installed"
  dir=$(basename "$(dirname "$(dirname "$png")")")
  # IHDR: width and height as big-endian 32-bit numbers from byte 16,
  # then bit depth and colour type (6 = RGBA).
  set -- $(od -An -tu1 -j16 -N10 "$png")
  width=$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))
  height=$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))
  [ "${width}x${height}" = "$dir" ] || fail "$png is ${width}x${height}"
  [ "$9" = 8 ] && [ "${10}" = 6 ] || fail "$png is not 8-bit RGBA"
  count=$((count + 1))
done
echo "ok: $count square icons"
