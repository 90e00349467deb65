#!/bin/sh
# The installed desktop entry passes desktop-file-validate, and names a
# program and an icon that the installation holds.
# Usage: validate-desktop.sh BUILD_DIR APP_ID
. "$(dirname "$0")/helpers.sh"
voltessa_stage "$1"
entry="$STAGE/usr/share/applications/$2.desktop"
command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate missing (package desktop-file-utils)"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"

value() { sed -n "s/^$1=//p" "$entry"; }
[ -x "$STAGE/usr/bin/$(value Exec)" ] || fail "Exec=$(value Exec) is not installed"
[ "$(value Icon)" = "$2" ] || fail "Icon=$(value Icon), expected $2"
[ -f "$STAGE/usr/share/icons/hicolor/scalable/apps/$2.svg" ] ||
  fail "no scalable icon $2.svg"
echo "ok: $entry"
