#!/bin/sh
# The Debian changelog and the build tell the same release: the version of
# its latest entry is the one voltessa-calc --version shows and the one of
# the AppStream release, and the entry's date (the package's
# SOURCE_DATE_EPOCH) is that release's date.
# Usage: check-changelog.sh BUILD_DIR CHANGELOG APP_ID
. "$(dirname "$0")/helpers.sh"
voltessa_stage "$1"
field() { dpkg-parsechangelog -l "$2" -S "$1"; }
version=$(field Version "$2")
date=$(date -u -d "@$(field Timestamp "$2")" +%F)

shown=$("$STAGE/usr/bin/voltessa-calc" --version)
[ "$shown" = "voltessa-calc $version" ] ||
  fail "changelog version $version, voltessa-calc --version: $shown"
metainfo="$STAGE/usr/share/metainfo/$3.metainfo.xml"
release=$(grep -o '<release [^>]*>' "$metainfo" | head -n 1)
[ "$release" = "<release version=\"$version\" date=\"$date\"/>" ] ||
  fail "changelog has $version of $date, the latest AppStream release: $release"
echo "ok: $version of $date"
