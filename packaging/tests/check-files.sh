#!/bin/sh
# The installed tree holds exactly the expected files, with their modes.
# Usage: check-files.sh BUILD_DIR EXPECTED_LIST
. "$(dirname "$0")/helpers.sh"
voltessa_stage "$1"
actual=$(cd "$STAGE" && find . ! -type d -printf '%M %P\n')
expect_files "$2" "$actual" "$STAGE"

# The manual pages are compressed as Debian wants them.
gzip -t "$STAGE"/usr/share/man/man1/*.gz ||
  fail "compressed files are not gzip data"
echo "ok: $(printf '%s\n' "$actual" | wc -l) files as expected"
