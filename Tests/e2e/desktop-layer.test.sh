#!/usr/bin/env bash
# The desktop-layer mode under openbox. With "桌面底层模式" and "默认点击穿透" on, Tolvane starts below
# every ordinary window, on all desktops, out of the task bar and pager, without the focus, and a
# click at its place reaches the window below it (an xterm kept in openbox's lower layer); a
# `tolvane summon` lifts it as an ordinary window that takes clicks, and it returns to the layer
# when another window takes the focus. Without click-through the layer takes clicks itself. Off,
# the window is an ordinary one. With TOLVANE_SHOT_DIR
# set, a screenshot of the layer under an xterm is saved there.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" layer
export XDG_DATA_DIRS=$dir/none LC_ALL=C.UTF-8

source "$TOLVANE_SOURCE_DIR/Tests/e2e/x11-clients.sh"
states() { xprop -id "$wid" _NET_WM_STATE; }
# How many rectangles the window's input shape has: 0 lets every click through.
input_rectangles() { "$TOLVANE_BUILD_DIR/x11tests/InputShapeProbe" "$wid"; }
input_is() { [[ $(input_rectangles) == "$1" ]]; }
has_state() { states | grep -q "_NET_WM_STATE_$1"; }
lacks_state() { ! states | grep -q "_NET_WM_STATE_$1"; }
client() { # title, geometry; prints the window id once the window manager manages it
  local wid
  xterm -geometry "$2" -title "$1" >/dev/null 2>&1 &
  echo $! >>"$pidfile"
  wid=$(find_window 30 --name "^$1\$") || return 1
  until_ok managed "$wid" || return 1
  echo "$wid"
}
settings() { # desktop layer, click-through
  mkdir -p "$XDG_CONFIG_HOME/Tolvane"
  printf '[General]\ndesktopLayerEnabled=%s\nclickThroughEnabled=%s\n' "$1" "$2" >"$XDG_CONFIG_HOME/Tolvane/Tolvane.conf"
}
start_tolvane() {
  "$TOLVANE_BIN" >"$dir/tolvane.log" 2>&1 &
  tolvane_pid=$!
  echo $tolvane_pid >>"$pidfile"
  wid=$(find_window 60 --classname '^tolvane$') || fail "no Tolvane window"
  until_ok managed "$wid" || fail "Tolvane not managed"
  xdotool windowmove "$wid" 0 0
}
click_at() {
  xdotool mousemove "$1" "$2" click 1
}

# With screenshots, the demo projects give the map its points.
[[ -n ${TOLVANE_SHOT_DIR:-} ]] && "$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$HOME" >/dev/null

# Openbox keeps windows titled below-term in its lower layer, where Tolvane's layer is too.
rc=$TOLVANE_E2E_DIR/openbox/rc.xml
sed -i 's|</openbox_config>|<applications><application title="below-term"><layer>below</layer></application></applications></openbox_config>|' "$rc"
openbox --reconfigure

for attempt in 1 2 3; do
  below=$(client below-term 100x30+100+100) && break
  ((attempt < 3)) || fail "the window manager does not manage windows"
done
other=$(client other-term 60x15+1200+600) || fail "no other-term"
xdotool windowactivate "$other"
until_ok active_is "$other" || fail "other-term not active"

# 1. On, with click-through: the layer's properties, no focus taken at the start.
settings true true
start_tolvane
until_ok has_state BELOW || fail "not below: $(states)"
for state in SKIP_TASKBAR SKIP_PAGER; do has_state "$state" || fail "no $state: $(states)"; done
# On every desktop: openbox says so with _NET_WM_DESKTOP alone (it does not support the STICKY state).
if xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_STICKY; then has_state STICKY || fail "not sticky: $(states)"; fi
xprop -id "$wid" _NET_WM_DESKTOP | grep -q '= 4294967295' || fail "not on all desktops: $(xprop -id "$wid" _NET_WM_DESKTOP)"
until_ok input_is 0 || fail "the input shape is not empty ($(input_rectangles) rectangles)"
active_is "$other" || fail "Tolvane took the focus at its start ($(active))"
# Stacked above the other below-layer window and below the ordinary one.
frame() { xwininfo -id "$1" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' | head -n1; }
stacking=$(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tr -d ' ')
position() { grep -n "^$(frame "$1")\$" <<<"$stacking" | cut -d: -f1; }
# (xwininfo lists the top-most first.)
(($(position "$other") < $(position "$wid") && $(position "$wid") < $(position "$below"))) ||
  fail "stacking below-term $(position "$below"), Tolvane $(position "$wid"), other-term $(position "$other")"

if [[ -n ${TOLVANE_SHOT_DIR:-} ]]; then
  mkdir -p "$TOLVANE_SHOT_DIR"
  until_ok grep -q 'window painted' "$dir/tolvane.log" || true
  sleep 3 # the map page draws its first frames; nothing else waits on this
  import -window root "$TOLVANE_SHOT_DIR/desktop-layer.png"
fi

# 2. A click at Tolvane's place (inside below-term too) reaches below-term.
click_at 400 300
until_ok active_is "$below" || fail "the click did not pass through to below-term (active $(active))"

# 3. tolvane summon lifts it: an ordinary window that takes clicks, until the focus leaves.
"$TOLVANE_BIN" summon >"$dir/summon.log" 2>&1 || fail "summon failed: $(cat "$dir/summon.log")"
until_ok active_is "$wid" || fail "the summon did not bring Tolvane forward (active $(active))"
until_ok lacks_state BELOW || fail "still below after the summon: $(states)"
lacks_state SKIP_TASKBAR || fail "still out of the task bar after the summon"
until_ok input_is 1 || fail "the lifted window's input shape has $(input_rectangles) rectangles"
xdotool windowactivate "$other"
until_ok active_is "$other" || fail "other-term not active"
until_ok has_state BELOW || fail "not back in the layer: $(states)"
until_ok input_is 0 || fail "back in the layer, the input shape is not empty"
grep -q 'back to the desktop layer' "$dir/tolvane.log" || fail "return not logged"
click_at 400 300
until_ok active_is "$below" || fail "after the return, the click did not pass through (active $(active))"

# 4. In the layer without click-through: clicks reach Tolvane, which stays in the layer.
kill "$tolvane_pid"
wait "$tolvane_pid" 2>/dev/null || true
settings true false
start_tolvane
until_ok has_state BELOW || fail "not below without click-through: $(states)"
input_is 1 || fail "without click-through the input shape has $(input_rectangles) rectangles"
click_at 400 300
until_ok active_is "$wid" || fail "the layer without click-through did not take the click (active $(active))"
has_state BELOW || fail "a click lifted the layer out: $(states)"

# 5. Off: an ordinary window, which takes the focus and the clicks.
kill "$tolvane_pid"
wait "$tolvane_pid" 2>/dev/null || true
settings false true
start_tolvane
until_ok active_is "$wid" || fail "the ordinary window did not take the focus"
for state in BELOW STICKY SKIP_TASKBAR SKIP_PAGER; do lacks_state "$state" || fail "$state while off: $(states)"; done
input_is 1 || fail "the ordinary window's input shape has $(input_rectangles) rectangles"
xdotool windowactivate "$other"
until_ok active_is "$other" || fail "other-term not active"
click_at 400 300
until_ok active_is "$wid" || fail "the ordinary window did not take the click (active $(active))"
echo "desktop layer: ok"
