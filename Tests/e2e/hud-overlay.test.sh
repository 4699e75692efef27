#!/usr/bin/env bash
# The heads-up overlay of the real program on a fixture home: a click on a project row opens the
# dock with its commits; the "远程" button of a project without a remote cannot be clicked;
# Ctrl+K, ↓ and Return select from the list; Escape clears the search; the map stays draggable
# between the panels. Rows and buttons are found through the overlay's diagnostic lines
# (TOLVANE_HUD_TRACE=1), the map is read over the web engine's DevTools port.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" hud
here=$TOLVANE_SOURCE_DIR/Tests/e2e
shots=$TOLVANE_BUILD_DIR/screenshots
mkdir -p "$shots"
log=$dir/app.log

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/hud-overlay-failure.png" 2>/dev/null || true
  grep -a 'hud:' "$log" | tail -n 5 >&2 || true
  exit 1
}
until_ok() { # polls a command for about 30 s
  for _ in $(seq 150); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
hud() { grep -a 'hud:' "$log" | tail -n1; }
hud_has() { hud | grep -qF -- "$1"; }
# The centre of a "name=X,Y,W,H" rectangle in the last diagnostic line.
centre_of() {
  hud | grep -oE -- "$1=-?[0-9]+,-?[0-9]+,[0-9]+,[0-9]+" | head -n1 | cut -d= -f2 |
    awk -F, '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }'
}
click_at() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; }

"$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$HOME" >/dev/null
"$TOLVANE_BIN" scan >/dev/null # the catalog cache the program shows at start

port=$((20000 + RANDOM % 20000))
TOLVANE_HUD_TRACE=1 QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$port "$TOLVANE_BIN" >"$log" 2>&1 &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
page() { node "$here/map-page-eval.mjs" "$port" "$1"; }
wid=$(find_window 60 --classname '^tolvane$') || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
until_ok hud_has 'rows=13;' || fail "the list never showed the 13 projects"
until_ok page 'HalvexMap.status()' || fail "the map page never became ready"
echo "ok - the overlay lists the 13 projects"
sleep 1 # the staged reveal and the map's first frames
import -window root "$shots/hud-overlay.png"

# Narrow the list to one project, then click its row.
xdotool key ctrl+k
sleep 0.2
xdotool type --delay 60 rover
until_ok hud_has 'rows=1;' || fail "search for rover: $(hud)"
read -r rx ry < <(centre_of row0)
click_at "$rx" "$ry"
until_ok hud_has 'dock=rover; commits=3' || fail "no dock with rover's commits: $(hud)"
echo "ok - a click on the rover row opens its dock with three commits"
hud_has 'tag=— 无远程' || fail "remote tag: $(hud)"
hud_has 'disabled' || fail "远程 enabled without a remote: $(hud)"
sleep 0.5
import -window root "$shots/hud-overlay-dock.png"

# The toast area (just above the open dock, clear of its commits): nothing appears after a click
# on the disabled "远程"; the Cursor button's outcome toast shows there, so the check can see a
# toast at all.
toast_area() { import -window root -crop "360x250+$((X + WIDTH / 2 - 180))+$((Y + HEIGHT - 260))" png:- | md5sum; }
before=$(toast_area)
read -r bx by < <(centre_of 'button 远程')
click_at "$bx" "$by"
sleep 1
[[ $(toast_area) == "$before" ]] || fail "a click on the disabled 远程 button did something"
read -r cx cy < <(centre_of 'button Cursor')
click_at "$cx" "$cy"
changed() { [[ $(toast_area) != "$before" ]]; }
until_ok changed || fail "no toast after Cursor either; the toast check is blind"
echo "ok - 远程 without a remote cannot be clicked"

# Escape clears the search (the pointer rests on the status bar, away from rows and points).
xdotool mousemove $((X + 400)) $((Y + 30))
xdotool key Escape
until_ok hud_has 'rows=13;' || fail "Escape left the search: $(hud)"
hud | grep -qE 'search=;' || fail "search text after Escape: $(hud)"
echo "ok - Escape clears the search"

# With no highlight, Ctrl+K highlights the first row and ↓ moves to the second; Return selects.
order=$(hud | grep -oE 'order=[^;]*' | cut -d= -f2)
first=${order%%,*}
second=$(cut -d, -f2 <<<"$order")
xdotool key ctrl+k Return
until_ok hud_has "dock=$first;" || fail "Ctrl+K, Return did not select $first: $(hud)"
xdotool key Escape ctrl+k Down Return
until_ok hud_has "dock=$second;" || fail "Ctrl+K, ↓, Return did not select $second: $(hud)"
echo "ok - Ctrl+K, Return selects $first; Ctrl+K, ↓, Return selects $second"

# The keyboard highlight stays in view: ↓ walks down the list past what the frame shows, the
# list follows the highlighted row and then holds still (no creep away from it) until Escape.
xdotool mousemove $((X + 400)) $((Y + 30))
xdotool key Escape ctrl+k
for _ in $(seq 11); do xdotool key Down; sleep 0.05; done
inside() { # the highlighted row lies wholly within the list's frame
  local h l
  h=$(hud | grep -oE 'highlight=[0-9,-]+' | cut -d= -f2)
  l=$(hud | grep -oE 'list=[0-9,-]+' | cut -d= -f2)
  [[ -n $h && -n $l ]] || return 1
  awk -F, -v h="$h" -v l="$l" 'BEGIN { split(h, a, ","); split(l, b, ",");
    exit !(a[2] >= b[2] && a[2] + a[4] <= b[2] + b[4]) }'
}
until_ok inside || fail "the highlighted row is out of the list's frame: $(hud)"
list_shot() { # the pixels of the list's frame
  local x y w h
  IFS=, read -r x y w h < <(hud | grep -oE 'list=[0-9,-]+' | cut -d= -f2)
  import -window root -crop "${w}x${h}+${x}+${y}" png:- | md5sum
}
held=$(list_shot)
sleep 2.5 # the creep moves 24 points a second when it runs
[[ $(list_shot) == "$held" ]] || fail "the list crept away from the keyboard highlight"
import -window root "$shots/hud-overlay-highlight.png"
xdotool key Return
moved_on() { hud_has 'dock=' && ! hud_has "dock=$second;"; }
until_ok moved_on || fail "Return on the highlighted row selected nothing new: $(hud)"
echo "ok - the keyboard highlight is brought into view and the list holds still"

# A drag between the two columns moves the map.
at() { page 'JSON.stringify(HalvexMap.project(92, 14))'; }
start=$(at)
gx=$((X + WIDTH / 2 + 40)) gy=$((Y + 330))
xdotool mousemove "$gx" "$gy" mousedown 1
for step in $(seq 1 12); do xdotool mousemove $((gx + step * 12)) $((gy + step * 6)); sleep 0.03; done
xdotool mouseup 1
moved() { [[ $(at) != "$start" ]]; }
until_ok moved || fail "the map did not follow a drag between the panels"
echo "ok - the map is draggable between the panels"
echo "hud overlay: all checks passed"
