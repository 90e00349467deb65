#!/usr/bin/env bash
# Installs what is missing, builds the program alone, and starts Voltessa.
set -euo pipefail
VOLTESSA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$VOLTESSA_ROOT"
source scripts/setup.sh
voltessa_install_missing "${VOLTESSA_PACKAGES[@]}"
voltessa_build run
exec build-run/bin/voltessa "$@"
