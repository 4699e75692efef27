#!/usr/bin/env bash
# The main window under a real window manager: its size and minimum, no decorations, moving
# and resizing without a frame, one instance (a second start raises the first and exits 0), the
# hot key showing the windows page, and the close control quitting.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" shell

fail() {
  echo "FAIL: $*" >&2
  cat "$dir"/*.log "$TOLVANE_E2E_DIR"/openbox.log >&2 2>/dev/null || true
  pgrep -a openbox >&2 || true
  exit 1
}
# Polls a command until it succeeds (about 20 s at most).
until_ok() {
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
geometry() { xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }
size_is() { [[ $(geometry) == "WIDTH=$1 HEIGHT=$2 " ]]; }
position_at() { xdotool getwindowgeometry --shell "$wid" | grep -qx "X=$1" && xdotool getwindowgeometry --shell "$wid" | grep -qx "Y=$2"; }
active_is() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

# A terminal to cover the window later. Once the window manager has framed it, it manages every
# new window; a window mapped while it is still starting up can be missed, so that one is replaced.
trap 'kill ${term:-} 2>/dev/null || true; [[ -n ${first:-} ]] && kill $first 2>/dev/null || true' EXIT
managed() { xprop -id "$1" WM_STATE | grep -q Normal; }
for attempt in 1 2 3; do
  xterm -geometry 200x60+0+0 -title cover >"$dir/xterm.log" 2>&1 &
  term=$!
  tid=$(find_window 60 --name '^cover$') || fail "no xterm"
  for _ in $(seq 100); do managed "$tid" && break; sleep 0.1; done
  managed "$tid" && break
  kill "$term"
  ((attempt < 3)) || fail "the window manager does not manage windows"
done

"$TOLVANE_BIN" >"$dir/first.log" 2>&1 &
first=$!
wid=$(find_window 60 --classname '^tolvane$') || fail "no window"
until_ok size_is 1380 860 || fail "opened at $(geometry), expected 1380 × 860"

# No title bar: Motif hints ask for no decorations and the window manager adds no frame.
xprop -id "$wid" _MOTIF_WM_HINTS | grep -q '= 0x2, 0x1, 0x0' || fail "decorations requested: $(xprop -id "$wid" _MOTIF_WM_HINTS)"
until_ok bash -c "xprop -id $wid _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0'" || fail "framed: $(xprop -id "$wid" _NET_FRAME_EXTENTS WM_STATE)"
xprop -id "$wid" WM_NORMAL_HINTS | grep -q 'minimum size: 1100 by 700' || fail "no minimum size hint"

# It resizes, but never below 1100 × 700.
xdotool windowsize "$wid" 1200 750
until_ok size_is 1200 750 || fail "resize to 1200 × 750 gave $(geometry)"
xdotool windowsize "$wid" 800 500
# Requests are answered in order: once the later move shows, the shrink has been decided.
xdotool windowmove "$wid" 40 30
until_ok position_at 40 30 || fail "window did not move"
size_is 1100 700 || fail "shrank to $(geometry)"

# Dragging empty background moves the window; dragging its right edge widens it.
# The program hands the drag to the window manager once the pointer has travelled a few points
# with the button held, from wherever the pointer is then; so the pointer nudges near the press
# point until the window starts to follow.
frame() { xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
drag() { # press at (x, y) in the window, pull the pointer by (dx, dy) until the check holds
  local x=$1 y=$2 dx=$3 dy=$4 before sx sy
  shift 4
  before=$(frame)
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=' | sed 's/^X=/sx=/; s/^Y=/sy=/')"
  for step in $(seq 100); do
    xdotool mousemove $((sx + 4 + step % 2 * 4)) $((sy + 4))
    [[ $(frame) != "$before" ]] && break
    sleep 0.1
  done
  xdotool mousemove $((sx + dx)) $((sy + dy))
  until_ok "$@"
  xdotool mouseup 1
  "$@"
}
near() { (($1 - $2 <= 9 && $2 - $1 <= 9)); }
field() { xdotool getwindowgeometry --shell "$wid" | sed -n "s/^$1=//p"; }
moved_to() { near "$(field X)" "$1" && near "$(field Y)" "$2"; }
widened_to() { near "$(field WIDTH)" "$1" && [[ $(field HEIGHT) == 700 ]]; }
# On the map page the map takes presses below the title band, which moves the window.
drag 700 14 100 60 moved_to 140 90 || fail "drag left the window at $(frame)"
drag 1098 350 140 0 widened_to 1240 || fail "edge drag gave $(frame)"

# A tap (press and release at once, as xdotool and touchpads give) on the background or an edge
# starts nothing: the pointer roams, the window stays, and the next click reaches the zoom
# control instead of ending a move the window manager was still waiting to finish.
maximized() { [[ $(field WIDTH) == 1920 && $(field HEIGHT) == 1080 ]]; }
placed=$(frame)
xdotool mousemove --window "$wid" 700 14 click 1
xdotool mousemove --window "$wid" 900 300
xdotool mousemove --window "$wid" 1238 350 click 1
xdotool mousemove --window "$wid" 600 500
xdotool mousemove --window "$wid" 54 14 click 1
until_ok maximized || fail "a tap left a move pending: the zoom click gave $(frame), was $placed"
xdotool mousemove --window "$wid" 54 14 click 1
frame_is() { [[ $(frame) == "$1" ]]; }
until_ok frame_is "$placed" || fail "restored to $(frame), was $placed"

# A second start brings the running window forward and ends at once.
xdotool windowactivate "$tid"
until_ok active_is "$tid" || fail "xterm did not take the focus"
timeout 20 "$TOLVANE_BIN" >"$dir/second.log" 2>&1 || fail "second start exited with $?"
until_ok active_is "$wid" || fail "the first window was not brought forward"
[[ $(xdotool search --onlyvisible --classname '^tolvane$' | wc -l) == 1 ]] || fail "a second window opened"
kill -0 "$first" || fail "the first instance is gone"

# Alt+Space (the switcher's hot key) shows the windows page: the rail's windows entry, at
# (22, 235) in the window, takes the selection's cyan fill.
entry_blue() {
  xwd -id "$wid" -silent >"$dir/window.xwd"
  node -e '
    const d = require("fs").readFileSync(process.argv[1]);
    const h = i => d.readUInt32BE(i * 4);
    const at = h(0) + h(19) * 12 + 235 * h(12) + 22 * 4;
    console.log(h(7) === 0 ? d[at] : d[at + 3]);' "$dir/window.xwd"
}
windows_selected() { (($(entry_blue) > 36)); }
(($(entry_blue) < 30)) || fail "windows entry selected before the hot key ($(entry_blue))"
for _ in $(seq 5); do
  xdotool key alt+space
  until_ok windows_selected && break
done
windows_selected || fail "Alt+Space did not show the windows page ($(entry_blue))"

# The close control at the top-left quits the program.
xdotool mousemove --window "$wid" 14 14 click 1
for _ in $(seq 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
kill -0 "$first" 2>/dev/null && fail "still running after close"
wait "$first" || fail "exited with $?"
echo "PASS shell-window"
