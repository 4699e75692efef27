#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvane. Arguments pass through:
#   ./run.sh            the dashboard on your own home
#   ./run.sh scan       print the project catalog as JSON (no display needed)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec "${TOLVANE_BUILD_DIR:-build}/tolvane" "$@"
