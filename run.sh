#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvane. Arguments pass through:
#   ./run.sh            the dashboard on your own home
#   ./run.sh scan       print the project catalog as JSON (no display needed)
#   ./run.sh demo       the dashboard on a demo home of real repositories in a temp folder
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [[ ${1:-} == demo ]]; then
  shift
  demo=$(mktemp -d /tmp/tolvane-demo.XXXXXX)
  trap 'rm -rf "$demo"' EXIT
  scripts/make-demo-home.sh "$demo"
  # The X authority file is found through HOME unless named; keep the real one.
  export XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority} HOME=$demo XDG_DATA_HOME=$demo/.local/share \
         XDG_CONFIG_HOME=$demo/.config XDG_CACHE_HOME=$demo/.cache
  "${TOLVANE_BUILD_DIR:-build}/tolvane" "$@"
  exit
fi
exec "${TOLVANE_BUILD_DIR:-build}/tolvane" "$@"
