#!/usr/bin/env bash
# Nothing animates unseen: the real program on the demo home with full motion forced (the project
# list creeps, the feed's radar dot pulses, the clock ticks), minimised with xdotool and then fully
# covered by another window. Its motion trace (TOLVANE_MOTION_TRACE=1) logs each change of who can
# see it with the animation frames counted since the previous line: some while shown, none while
# minimised or covered.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" motion
log=$dir/app.log

fail() {
  echo "FAIL: $*" >&2
  grep -a 'motion:\|GL renderer' "$log" >&2 || true
  exit 1
}
until_ok() { # polls a command for about 30 s
  for _ in $(seq 150); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
lines() { grep -ac 'motion: ' "$log" || true; }
last() { grep -a 'motion: ' "$log" | tail -n1; }
frames() { last | sed -n 's/.*frames=\([0-9]*\).*/\1/p'; }
# Waits for a new trace line saying seen=$1, past the $2 lines already there.
new_line_says() { (($(lines) > $2)) && last | grep -q "seen=$1 "; }

"$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$HOME" >/dev/null
"$TOLVANE_BIN" scan >/dev/null
mkdir -p "$XDG_CONFIG_HOME/Tolvane"
echo 'reduceMotion=off' >"$XDG_CONFIG_HOME/Tolvane/Tolvane.conf" # full motion, whatever the renderer
TOLVANE_MOTION_TRACE=1 "$TOLVANE_BIN" >"$log" 2>&1 &
app=$!
cover=
trap 'kill $app $cover 2>/dev/null || true' EXIT
wid=$(find_window 60 --classname '^tolvane$') || fail "no window"
seen_now() { (($(lines) == 0)) || last | grep -q 'seen=1 '; }
until_ok seen_now || fail "the window never counted as seen"
grep -aq 'GL renderer: .* - full motion' "$log" || fail "reduceMotion=off did not give full motion"
sleep 3 # the list creeps, the dot pulses

n=$(lines)
xdotool windowminimize "$wid"
until_ok new_line_says 0 "$n" || fail "minimising did not stop the motion"
(($(frames) > 30)) || fail "hardly any frames while shown: $(last)"
echo "ok - minimised: motion stops ($(frames) frames while shown)"
sleep 3
n=$(lines)
xdotool windowactivate "$wid" 2>/dev/null || xdotool windowmap "$wid"
until_ok new_line_says 1 "$n" || fail "restoring did not start the motion again"
(($(frames) == 0)) || fail "frames while minimised: $(last)"
echo "ok - no frame while minimised; restored, it moves again"

sleep 2
n=$(lines)
xterm -title motion-cover >/dev/null 2>&1 &
cover=$!
cover_wid=$(find_window 20 --name '^motion-cover$') || fail "no covering window"
xdotool windowmove "$cover_wid" 0 0 windowsize "$cover_wid" 1920 1080
until_ok new_line_says 0 "$n" || fail "a window covering all of it did not stop the motion"
(($(frames) > 0)) || fail "no frames while shown: $(last)"
sleep 3
n=$(lines)
kill "$cover"
cover=
until_ok new_line_says 1 "$n" || fail "uncovering did not start the motion again"
(($(frames) == 0)) || fail "frames while covered: $(last)"
echo "ok - no frame while fully covered; uncovered, it moves again"
echo "motion gate: all checks passed"
