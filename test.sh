#!/usr/bin/env bash
# Installs what is missing, checks the include layers and the formatting, builds, then runs every
# test: unit tests offscreen, end-to-end tests under Xvfb with openbox, and the map page in
# Chromium. Extra arguments go to ctest (for example: ./test.sh -L unit, ./test.sh -R GitParsing).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-layers.sh
scripts/check-format.sh
scripts/build.sh
cd "${TOLVANE_BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" "$@"
