#!/usr/bin/env bash
# The summoned switcher under openbox, as every switcher behaves: Escape, or Alt+Space again, puts
# it away and gives the focus back to the window that had it; a switch made from it gets the
# dashboard out of the way (hidden; the next Alt+Space shows it again); summoned over the dashboard
# itself, Escape goes back to the page that was shown. Also `tolvane windows` leaves out
# Tolvane's own window.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" dismiss
export XDG_DATA_DIRS=$dir/none LC_ALL=C.UTF-8
source "$TOLVANE_SOURCE_DIR/Tests/e2e/x11-clients.sh"

shown_count() { grep -c 'switcher shown:' "$dir/tolvane.log" || true; }
shown_after() { (($(shown_count) > $1)); }
viewable() { xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable; }
# The blue of the rail's windows entry at (22, 235): it takes the selection's cyan fill.
entry_blue() {
  xwd -id "$wid" -silent >"$dir/window.xwd"
  node -e '
    const d = require("fs").readFileSync(process.argv[1]);
    const h = i => d.readUInt32BE(i * 4);
    const at = h(0) + h(19) * 12 + 235 * h(12) + 22 * 4;
    console.log(h(7) === 0 ? d[at] : d[at + 3]);' "$dir/window.xwd"
}
windows_page() { (($(entry_blue) > 36)); }
other_page() { (($(entry_blue) < 30)); }
# Alt+Space until the windows page shows a fresh list with Tolvane active.
summon() {
  local before
  for _ in 1 2 3; do
    before=$(shown_count)
    xdotool key alt+space
    until_ok shown_after "$before" && until_ok active_is "$wid" && return 0
  done
  fail "Alt+Space did not bring Tolvane forward (active $(active))"
}

for attempt in 1 2 3; do
  xterm -geometry 80x20+40+40 -title alpha-term >/dev/null 2>&1 &
  echo $! >>"$pidfile"
  alpha=$(find_window 30 --name '^alpha-term$') && until_ok managed "$alpha" && break
  kill "$(tail -n1 "$pidfile")" 2>/dev/null || true
  ((attempt < 3)) || fail "the window manager does not manage windows"
done

"$TOLVANE_BIN" >"$dir/tolvane.log" 2>&1 &
echo $! >>"$pidfile"
wid=$(find_window 60 --classname '^tolvane$') || fail "no Tolvane window"
until_ok managed "$wid" || fail "Tolvane not managed"

# The diagnostic command lists alpha, never Tolvane's own window.
until_ok bash -c "\"$TOLVANE_BIN\" windows | grep -q alpha-term" || fail "tolvane windows misses alpha"
"$TOLVANE_BIN" windows | node -e '
  const r = JSON.parse(require("fs").readFileSync(0, "utf8"));
  if (r.windows.some(w => w.windowNumber == process.argv[1])) throw new Error("lists Tolvane: " + JSON.stringify(r));' "$wid" ||
  fail "tolvane windows listed Tolvane's own window"

# 1. From alpha: Escape puts the switcher away and alpha has the focus again.
xdotool windowactivate "$alpha" 2>/dev/null || true
until_ok active_is "$alpha" || fail "could not activate alpha"
summon
xdotool key Escape
until_ok hidden || fail "Escape left the dashboard on screen"
until_ok active_is "$alpha" || fail "Escape gave the focus to $(active), not alpha"
echo "ok - Escape gives the focus back"

# 2. The hot key again does the same; the hidden dashboard came back for the summon.
summon
viewable || fail "the summon did not show the dashboard again"
xdotool key alt+space
until_ok hidden || fail "a second Alt+Space left the dashboard on screen"
until_ok active_is "$alpha" || fail "a second Alt+Space gave the focus to $(active)"
echo "ok - Alt+Space again gives the focus back"

# Another window taking the focus ends the summon: Alt+Space then summons again, it does not dismiss.
summon
xdotool windowactivate "$alpha" 2>/dev/null || true
until_ok active_is "$alpha" || fail "could not activate alpha over the switcher"
summon
viewable || fail "Alt+Space after the focus had left did not show the switcher"
xdotool key Escape
until_ok hidden || fail "Escape left the dashboard on screen"
until_ok active_is "$alpha" || fail "Escape gave the focus to $(active), not alpha"
echo "ok - the focus leaving ends the summon"

# 3. A switch made from a summon: the chosen window has the focus and the dashboard is out of the way.
summon
xdotool key Return
until_ok active_is "$alpha" || fail "Return activated $(active)"
until_ok hidden || fail "the dashboard stayed on screen after the switch"
echo "ok - the dashboard steps aside after a switch"

# 4. Summoned over the dashboard itself (on its map page): Escape goes back to the map page.
timeout 20 "$TOLVANE_BIN" >/dev/null 2>&1 || fail "a second start failed"
until_ok active_is "$wid" || fail "a second start did not show the dashboard"
xdotool mousemove --window "$wid" 30 115 click 1 # the rail's map entry
until_ok other_page || fail "no map page ($(entry_blue))"
summon
until_ok windows_page || fail "no windows page after the summon ($(entry_blue))"
xdotool key Escape
until_ok other_page || fail "Escape did not go back to the map page ($(entry_blue))"
viewable || fail "Escape hid the dashboard that had the focus itself"
active_is "$wid" || fail "Escape took the focus from the dashboard"
echo "PASS switcher-dismiss"
