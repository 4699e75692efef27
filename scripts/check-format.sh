#!/usr/bin/env bash
# Fails when a C++ file drifts from .clang-format; `scripts/check-format.sh --fix` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'Sources/*.cpp' 'Sources/*.h' 'Tests/*.cpp' 'Tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
findings=$(mktemp)
trap 'rm -f "$findings"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$findings"; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' "$findings" | cut -d: -f1 | sort -u | sed 's/^/format drift: /' >&2
  echo "run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "format: every C++ file follows .clang-format"
