#!/bin/sh
# Every installed text that shows the version shows the build's one, and
# no placeholder is left unfilled: the manual pages (version and release
# date), the AppStream metadata and voltessa-calc itself. (The Debian
# changelog is checked against the build by check-changelog.sh.)
# Usage: check-version.sh BUILD_DIR VERSION RELEASE_DATE
. "$(dirname "$0")/helpers.sh"
voltessa_stage "$1"
version=$2 date=$3
share=$STAGE/usr/share
for page in voltessa voltessa-calc; do
  header=$(zcat "$share/man/man1/$page.1.gz" | grep '^\.TH ')
  [ "$header" = ".TH $(echo "$page" | tr a-z A-Z) 1 $date \"Voltessa $version\" \"User Commands\"" ] ||
    fail "$page.1: $header"
done
grep -q "<release version=\"$version\" date=\"$date\"/>" "$share"/metainfo/*.metainfo.xml ||
  fail "metadata without the release $version of $date"
[ "$("$STAGE/usr/bin/voltessa-calc" --version)" = "voltessa-calc $version" ] ||
  fail "voltessa-calc --version is not $version"
if grep -rl '@VOLTESSA_' "$share" >&2 ||
   zcat "$share"/man/man1/*.gz | grep '@VOLTESSA_' >&2; then
  fail "a placeholder is left in the installed files"
fi
echo "ok: version $version of $date everywhere"
