#!/bin/sh
# The installed AppStream metadata passes appstreamcli's validation,
# pedantic and offline, and launches the installed desktop entry.
# Usage: validate-metainfo.sh BUILD_DIR APP_ID
. "$(dirname "$0")/helpers.sh"
voltessa_stage "$1"
metainfo="$STAGE/usr/share/metainfo/$2.metainfo.xml"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (package appstream)"
# appstreamcli succeeds whatever hints it gives short of an error: every
# hint fails the test, but for the home page's plain http, which is the
# address the program itself opens (the update link).
report=$(appstreamcli validate --pedantic --no-net "$metainfo") ||
  fail "appstreamcli rejects $metainfo: $report"
hints=$(printf '%s\n' "$report" | grep -E '^[EWIP]: ' | grep -v ' url-not-secure ') &&
  fail "appstreamcli has hints for $metainfo: $hints"
grep -q "<launchable type=\"desktop-id\">$2.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $2.desktop"
[ -f "$STAGE/usr/share/applications/$2.desktop" ] || fail "no $2.desktop"
echo "ok: $metainfo"
