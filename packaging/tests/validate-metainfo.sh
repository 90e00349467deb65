#!/bin/sh
# The installed AppStream metadata passes appstreamcli's validation offline
# and launches the installed desktop entry.
# Usage: validate-metainfo.sh BUILD_DIR APP_ID
. "$(dirname "$0")/helpers.sh"
voltessa_stage "$1"
metainfo="$STAGE/usr/share/metainfo/$2.metainfo.xml"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (package appstream)"
appstreamcli validate --no-net --explain "$metainfo" ||
  fail "appstreamcli rejects $metainfo"
grep -q "<launchable type=\"desktop-id\">$2.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $2.desktop"
[ -f "$STAGE/usr/share/applications/$2.desktop" ] || fail "no $2.desktop"
echo "ok: $metainfo"
