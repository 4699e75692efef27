#!/usr/bin/env bash
# `tolvane summon` from a shell, with openbox keeping Alt+Space for its own window menu (so the
# program's hot key is refused): with no Tolvane running it starts one on the windows page; with
# one running it ends at once and the running one comes forward on the windows page with a fresh
# list, the first card selected and the search focused (Return switches to that card).
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" summon
export XDG_DATA_DIRS=$dir/none LC_ALL=C.UTF-8

source "$TOLVANE_SOURCE_DIR/Tests/e2e/x11-clients.sh"
shown_count() { grep -c 'switcher shown:' "$dir/tolvane.log" || true; }
shown_after() { (($(shown_count) > $1)); }

# Openbox takes Alt+Space back, as a stock configuration has it.
cp /etc/xdg/openbox/rc.xml "$TOLVANE_E2E_DIR/openbox/rc.xml"
openbox --reconfigure

for attempt in 1 2 3; do
  xterm -geometry 80x20+40+40 -title alpha-term >/dev/null 2>&1 &
  echo $! >>"$pidfile"
  alpha=$(find_window 30 --name '^alpha-term$') && until_ok managed "$alpha" && break
  kill "$(tail -n1 "$pidfile")" 2>/dev/null || true
  ((attempt < 3)) || fail "the window manager does not manage windows"
done

# 1. No Tolvane yet: the summon starts one, which shows the windows page.
"$TOLVANE_BIN" summon >"$dir/tolvane.log" 2>&1 &
echo $! >>"$pidfile"
wid=$(find_window 60 --classname '^tolvane$') || fail "no Tolvane window"
until_ok managed "$wid" || fail "Tolvane not managed"
until_ok shown_after 0 || fail "the first start never showed the windows page"
until_ok grep -qx 'Tolvane: RegisterEventHotKey failed 10' "$dir/tolvane.log" || fail "openbox did not keep Alt+Space"

# 2. From alpha, a second summon reaches the running Tolvane and ends at once.
for attempt in 1 2 3; do
  xdotool windowactivate "$alpha" 2>/dev/null || true
  until_ok active_is "$alpha" || fail "could not activate alpha"
  before=$(shown_count)
  timeout 10 "$TOLVANE_BIN" summon >"$dir/second.log" 2>&1 || fail "the second summon failed: $(cat "$dir/second.log")"
  grep -q 'asked it for the window switcher' "$dir/second.log" || fail "the second summon did not find the first"
  until_ok shown_after "$before" && until_ok active_is "$wid" && break
  ((attempt < 3)) || fail "tolvane summon did not bring Tolvane forward (active $(active))"
done
grep -q 'summon requested by another start' "$dir/tolvane.log" || fail "no summon logged"
(($(pgrep -c -f "^$TOLVANE_BIN" || true) == 1)) || fail "more than one Tolvane runs"

# 3. The first card (alpha, front-most before the summon) is selected and the search has the keys.
xdotool key Return
until_ok active_is "$alpha" || fail "Return after the summon activated $(active), expected alpha $alpha"
echo "summon: ok"
