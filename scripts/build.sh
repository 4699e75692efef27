#!/usr/bin/env bash
# Configures and builds Tolvane into ./build (or $TOLVANE_BUILD_DIR).
# A new build folder uses Ninja: with the precompiled headers, the Makefile generator rebuilds every
# unit of a target (without ccache's help) whenever a source file is added to it; Ninja rebuilds
# the new file alone. A folder configured before keeps its generator.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TOLVANE_BUILD_DIR:-build}
generator=()
if [[ ! -f $build_dir/CMakeCache.txt ]] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
