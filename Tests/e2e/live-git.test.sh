#!/usr/bin/env bash
# Live Git facts in the running program: a commit made with the git command line in a fixture
# project shows in the catalog cache within 2 s, an edited file (not staged) within 10 s, a linked
# worktree's commit too, and a project folder created under a root appears, all without 刷新.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" live
export XDG_DATA_DIRS=$dir/none LC_ALL=C.UTF-8
export GIT_CONFIG_GLOBAL=/dev/null GIT_AUTHOR_NAME=e2e GIT_AUTHOR_EMAIL=e2e@example.invalid
export GIT_COMMITTER_NAME=e2e GIT_COMMITTER_EMAIL=e2e@example.invalid

trap 'kill "${tolvane_pid:-}" 2>/dev/null || true' EXIT
fail() {
  echo "FAIL: $*" >&2
  tail -n 40 "$dir/tolvane.log" >&2 2>/dev/null || true
  exit 1
}
until_ok() {
  for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
cache=$XDG_DATA_HOME/Tolvane/project-catalog-cache.json
# What the cache says of one project: "<last subject>|<dirty>|<branch>".
record() {
  node -e '
    const fs = require("fs");
    const cache = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
    const p = cache.projects.find((p) => p.path === process.argv[2]);
    if (!p) process.exit(1);
    console.log(`${p.lastCommit ? p.lastCommit.subject : ""}|${p.isDirty}|${p.branch}`);' "$cache" "$1" 2>/dev/null
}
record_is() { [[ $(record "$1") == "$2" ]]; }
now_ms() { date +%s%3N; }
# Waits until the record of $1 is $2; prints the milliseconds since $3.
time_until() {
  until_ok record_is "$1" "$2" || fail "$1 never became '$2' (is '$(record "$1")')"
  echo $(($(now_ms) - $3))
}

alpha=$HOME/至关重要/alpha
mkdir -p "$alpha/src" "$HOME/至关重要的lab" "$HOME/重要不可删除"
git -C "$alpha" init -q -b main
echo one >"$alpha/src/a.txt"
git -C "$alpha" add -A
git -C "$alpha" commit -q -m "first"
git -C "$alpha" worktree add -q -b side "$HOME/至关重要的lab/alpha-side"

"$TOLVANE_BIN" >"$dir/tolvane.log" 2>&1 &
tolvane_pid=$!
find_window 60 --classname '^tolvane$' >/dev/null || fail "no Tolvane window"
until_ok record_is "$alpha" "first|false|main" || fail "the first refresh never listed alpha"
until_ok grep -q 'live git: watching 2 projects' "$dir/tolvane.log" || fail "not watching"

# A commit: within 2 s.
start=$(now_ms)
git -C "$alpha" commit -q --allow-empty -m "live commit"
took=$(time_until "$alpha" "live commit|false|main" "$start")
echo "commit visible after $took ms"
((took <= 2000)) || fail "the commit took $took ms to show (target 2 s)"

# An edit, not staged: within 10 s.
start=$(now_ms)
echo two >>"$alpha/src/a.txt"
took=$(time_until "$alpha" "live commit|true|main" "$start")
echo "edit visible after $took ms"
((took <= 10000)) || fail "the edit took $took ms to show (target 10 s)"

# Staged and committed: clean again, also with the watch on refs of a checkout.
git -C "$alpha" commit -q -am "second"
time_until "$alpha" "second|false|main" "$(now_ms)" >/dev/null
git -C "$alpha" checkout -q -b feature
time_until "$alpha" "second|false|feature" "$(now_ms)" >/dev/null

# The linked worktree: its HEAD and index live in alpha's .git/worktrees.
git -C "$HOME/至关重要的lab/alpha-side" commit -q --allow-empty -m "on the side"
time_until "$HOME/至关重要的lab/alpha-side" "on the side|false|side" "$(now_ms)" >/dev/null

# A new project folder.
gamma=$HOME/重要不可删除/gamma
mkdir -p "$gamma"
git -C "$gamma" init -q -b main
git -C "$gamma" commit -q --allow-empty -m "gamma born"
time_until "$gamma" "gamma born|false|main" "$(now_ms)" >/dev/null
echo "live git: ok"
