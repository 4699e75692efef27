#!/usr/bin/env bash
# The layout the user leaves survives a real restart under openbox: the window's place and size,
# the project selected on the map (its dock open again), a folded panel, and a launcher action's
# ticked step; Alt+5 selects the fifth tile. State is read back through the overlay's diagnostic
# lines (TOLVANE_HUD_TRACE=1), the accessibility bus and the window manager.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" layout
here=$TOLVANE_SOURCE_DIR/Tests/e2e
log=$dir/app.log

fail() {
  echo "FAIL: $*" >&2
  tail -n 20 "$log" >&2 || true
  exit 1
}
until_ok() { # polls a command for about 30 s
  for _ in $(seq 150); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
hud() { grep -a 'hud:' "$log" | tail -n1; }
hud_has() { hud | grep -qF -- "$1"; }
centre_of() {
  hud | grep -oE -- "$1=-?[0-9]+,-?[0-9]+,[0-9]+,[0-9]+" | head -n1 | cut -d= -f2 |
    awk -F, '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }'
}
names() { node "$here/accessible-names.mjs"; }
has_name() { names | grep -qxF -- "$1"; }
locate() { node "$here/accessible-names.mjs" --locate "$1"; }
click_at() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; }
frame() { xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }

"$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$HOME" >/dev/null
"$TOLVANE_BIN" scan >/dev/null

start() {
  : >"$log"
  TOLVANE_HUD_TRACE=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$TOLVANE_BIN" >>"$log" 2>&1 &
  app=$!
  wid=$(find_window 60 --classname '^tolvane$') || fail "no window"
  until_ok hud_has 'rows=13;' || fail "the list never showed the 13 projects"
}
trap 'kill ${app:-} 2>/dev/null || true' EXIT

# First run: the default place, then the user's own.
start
until_ok bash -c "xprop -id $wid WM_STATE | grep -q Normal" || fail "window not managed"
[[ $(frame) == *"WIDTH=1380 HEIGHT=860 "* ]] || fail "first start at $(frame)"
xdotool windowsize "$wid" 1240 780
xdotool windowmove "$wid" 70 45
until_ok bash -c "xdotool getwindowgeometry --shell $wid | grep -qx X=70" || fail "did not move: $(frame)"
sleep 1
before=$(frame)

# Select rover on the map (through the list) and fold the projects panel.
xdotool windowactivate --sync "$wid" || true
xdotool key ctrl+k
sleep 0.2
xdotool type --delay 60 rover
until_ok hud_has 'rows=1;' || fail "search for rover: $(hud)"
read -r rx ry < <(centre_of row0)
click_at "$rx" "$ry"
until_ok hud_has 'dock=rover;' || fail "no dock for rover: $(hud)"
xdotool key Escape
until_ok hud_has 'search=;' || fail "search not cleared: $(hud)"
read -r fx fy < <(locate 折叠)
[[ -n ${fx:-} ]] || fail "no fold button on the accessibility bus"
click_at "$fx" "$fy"
until_ok hud_has 'projects=folded' || fail "the projects panel did not fold: $(hud)"

# The launcher: Alt+5 selects the fifth tile (宝塔发布核对单); tick its first step.
click_at $(( $(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^X=//p') + 30 )) \
         $(( $(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^Y=//p') + 155 ))
until_ok has_name '搜索动作' || fail "no launcher page"
xdotool key alt+5
step='确认目标环境（prod / pre / test）'
until_ok has_name "$step" || fail "Alt+5 did not select 宝塔发布核对单"
read -r sx sy < <(locate "$step")
click_at "$sx" "$sy"
until_ok has_name "已勾选：$step" || fail "the step did not tick"
echo "ok - place, selection, fold and a ticked step set"

# Quit through the close control (at the top-left), then start again.
xdotool mousemove --window "$wid" 10 12 click 1
until_ok bash -c "! kill -0 $app" || fail "the close control did not quit"
start
until_ok bash -c "[[ \"\$(xdotool getwindowgeometry --shell $wid | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' ')\" == '$before' ]]" ||
  fail "came back at $(frame), left at $before"
until_ok hud_has 'dock=rover;' || fail "the selection was not kept: $(hud)"
hud_has 'projects=folded' || fail "the fold was not kept: $(hud)"
click_at $(( $(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^X=//p') + 30 )) \
         $(( $(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^Y=//p') + 155 ))
xdotool key alt+5
until_ok has_name "已勾选：$step" || fail "the ticked step was not kept"
if [[ -n ${TOLVANE_SHOT_DIR:-} ]]; then mkdir -p "$TOLVANE_SHOT_DIR"; import -window root "$TOLVANE_SHOT_DIR/layout-kept.png"; fi
echo "PASS layout-kept"
