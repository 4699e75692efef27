#!/usr/bin/env bash
# Quitting at once: with the map drawn, Git watched and the accessibility bus in use, closing the
# window ends the program and every process it started (the web engine's, git) within 0.5 s of
# the window going away, with exit status 0.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" quit
here=$TOLVANE_SOURCE_DIR/Tests/e2e

fail() {
  echo "FAIL: $*" >&2
  grep -v '^ \*' "$dir/app.log" >&2 || true
  exit 1
}
until_ok() { # polls a command for about 60 s
  for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The program and everything below it.
tree() {
  local pids=("$1") i=0
  while ((i < ${#pids[@]})); do
    mapfile -t -O "${#pids[@]}" pids < <(pgrep -P "${pids[i]}" || true)
    i=$((i + 1))
  done
  echo "${pids[@]}"
}

"$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$HOME" >/dev/null
"$TOLVANE_BIN" scan >/dev/null
port=$((20000 + RANDOM % 20000))
QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$port QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$TOLVANE_BIN" >"$dir/app.log" 2>&1 &
app=$!
trap 'kill -9 $(tree $app) 2>/dev/null || true' EXIT
trap 'echo "quit test: a command failed at line $LINENO" >&2' ERR
wid=$(find_window 60 --classname '^tolvane$') || fail "no window"
drawn() { [[ $(node "$here/map-page-eval.mjs" "$port" 'HalvexMap.renderedPOIIds().length > 0') == true ]]; }
until_ok drawn || fail "the map never drew its points"
sleep 1 # the first window list, the accessibility grant and the live Git watch have started
read -ra before <<<"$(tree "$app")"
((${#before[@]} > 1)) || fail "no web engine process under the program"

# The close control at the top-left corner.
xdotool mousemove --window "$wid" 14 14 click 1
gone() { ! xwininfo -id "$wid" 2>/dev/null | grep -q 'IsViewable'; }
for _ in $(seq 1000); do gone && break; sleep 0.01; done
gone || fail "the window did not close"
closed=$(now_ms)
# Ended: gone, or a zombie waiting for whoever adopted it (the session's init) to collect it.
running() { [[ -r /proc/$1/stat ]] && [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) != Z ]]; }
alive() {
  local pid
  for pid in "${before[@]}"; do running "$pid" && return 0; done
  return 1
}
while alive && (($(now_ms) - closed < 10000)); do sleep 0.01; done
ended=$(now_ms)
left=()
for pid in "${before[@]}"; do running "$pid" && left+=("$(ps -o pid=,args= -p "$pid" | cut -c1-80)"); done
((${#left[@]} == 0)) || fail "still running 10 s after the window closed: ${left[*]}"
status=0
wait "$app" || status=$?
trap - EXIT # reaped: its number may soon be another process's
((status == 0)) || fail "exit status $status"
echo "ok - ${#before[@]} processes ended $((ended - closed)) ms after the window closed"
((ended - closed <= 500)) || fail "the processes took $((ended - closed)) ms to end (at most 500)"
echo "PASS quit"
