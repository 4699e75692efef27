#!/usr/bin/env bash
# The launcher page under a real window manager: the rail's launcher entry is clicked, then the
# page is driven by keys only (Ctrl+K, typing, Escape, ↓, Return) to fire the built-in shell
# action "释放 Vite 5173", which really runs: the process listening on port 5173 is ended, and
# the trigger count is stored.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" launcher

fail() {
  echo "FAIL: $*" >&2
  cat "$dir"/*.log >&2 2>/dev/null || true
  exit 1
}
until_ok() {
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
command -v lsof >/dev/null || fail "lsof is missing (scripts/install-deps.sh)"

# Something holding the port the action frees, as a stuck dev server would.
node -e 'require("net").createServer().listen(5173, "127.0.0.1", () => console.log("listening"))' \
  >"$dir/listener.log" 2>&1 &
listener=$!
trap 'kill $listener ${app:-} 2>/dev/null || true' EXIT
until_ok grep -q listening "$dir/listener.log" || fail "no listener on 5173"

"$TOLVANE_BIN" >"$dir/tolvane.log" 2>&1 &
app=$!
wid=$(find_window 60 --classname '^tolvane$') || fail "no window"
until_ok bash -c "xprop -id $wid WM_STATE | grep -q Normal" || fail "window not managed"
xdotool windowactivate --sync "$wid" || true

# The rail's second entry (the launcher) sits at (30, 155) in the collapsed rail.
xdotool mousemove --window "$wid" 30 155 click 1
# Ctrl+K focuses the search; the typed text narrows the tiles to the action; Escape leaves the
# field, ↓ selects the first match and Return fires it.
xdotool key ctrl+k
xdotool type --delay 40 5173
xdotool key Escape Down Return

until_ok bash -c "! kill -0 $listener" || fail "the port 5173 listener is still running"
conf=$XDG_CONFIG_HOME/Tolvane/Tolvane.conf
until_ok grep -q '^sh-port-kill-5173=1$' "$conf" || fail "trigger count not stored: $(cat "$conf" 2>/dev/null)"
kill -0 "$app" || fail "Tolvane exited"
echo "PASS launcher-page"
