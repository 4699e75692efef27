#!/usr/bin/env bash
# The windows and running pages of the real program with real X clients: Alt+Space from another
# program brings Tolvane forward on the windows page with an empty search and the first card
# selected; ↓ Return, typing and Ctrl+2 switch to the right window (_NET_ACTIVE_WINDOW); a newly
# started client appears on the running page. With TOLVANE_SHOT_DIR set, it also saves screenshots
# of both pages at 1380 × 860 and at the minimum 1100 × 700.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" pages
mkdir -p "$XDG_DATA_HOME/applications"
export XDG_DATA_DIRS=$dir/none LC_ALL=C.UTF-8
printf '[Desktop Entry]\nType=Application\nName=Clock\nName[zh_CN]=时钟\nExec=xclock\nStartupWMClass=XClock\n' \
  >"$XDG_DATA_HOME/applications/clock.desktop"
printf '[Desktop Entry]\nType=Application\nName=Terminal\nExec=xterm\nStartupWMClass=XTerm\n' \
  >"$XDG_DATA_HOME/applications/xterm.desktop"

source "$TOLVANE_SOURCE_DIR/Tests/e2e/x11-clients.sh"
name() { echo "$1 $(xprop -id "$1" WM_NAME 2>/dev/null | sed 's/.*= //')"; }
client() { # title, then the command; prints the window id once the window manager manages it
  local title=$1 wid
  shift
  "$@" >/dev/null 2>&1 &
  echo $! >>"$pidfile"
  wid=$(find_window 30 --name "^$title\$") || { echo "no window titled $title" >&2; return 1; }
  until_ok managed "$wid" || { echo "$title ($wid) never managed" >&2; return 1; }
  echo "$wid"
}
# The window ids Tolvane lists, front-most first, as its own diagnostic command scans them.
order() {
  "$TOLVANE_BIN" windows | node -e '
    const r = JSON.parse(require("fs").readFileSync(0, "utf8"));
    console.log(r.windows.filter(w => w.windowNumber != process.argv[1]).map(w => w.windowNumber).join(" "));' "$wid"
}
shown_count() { grep -c 'switcher shown:' "$dir/tolvane.log" || true; }
shown_after() { (($(shown_count) > $1)); }
# Alt+Space pressed while `from` is active, until Tolvane is active and its page shows the fresh list.
summon() {
  local from=$1 before
  xdotool windowactivate "$from" 2>/dev/null || true
  until_ok active_is "$from" || fail "could not activate $from"
  for _ in 1 2 3; do
    before=$(shown_count)
    xdotool key alt+space
    until_ok shown_after "$before" && until_ok active_is "$wid" && return 0
  done
  fail "Alt+Space did not bring Tolvane forward (active $(active))"
}

# A window manager still starting up may miss the first window: that one is replaced.
for attempt in 1 2 3; do
  alpha=$(client alpha-term xterm -geometry 80x20+40+40 -title alpha-term) && break
  kill "$(tail -n1 "$pidfile")" 2>/dev/null || true
  ((attempt < 3)) || fail "the window manager does not manage windows"
done
beta=$(client beta-term xterm -geometry 80x20+300+200 -title beta-term) || fail "no beta-term"

"$TOLVANE_BIN" >"$dir/tolvane.log" 2>&1 &
echo $! >>"$pidfile"
wid=$(find_window 60 --classname '^tolvane$') || fail "no Tolvane window"
until_ok managed "$wid" || fail "Tolvane not managed"
until_ok grep -q 'running page: 1 apps: Terminal' "$dir/tolvane.log" || fail "running page never listed the terminals"

# 1. From alpha: the first card is alpha (front-most); ↓ Return switches to the second window.
xdotool windowactivate "$alpha"
until_ok active_is "$alpha" || fail "alpha not active"
read -r -a listed <<<"$(order)"
[[ ${listed[0]} == "$alpha" && ${#listed[@]} == 2 ]] || fail "unexpected order ${listed[*]}"
summon "$alpha"
xdotool key Down Return
until_ok active_is "${listed[1]}" || fail "↓ Return activated $(active), expected ${listed[1]}"

# 2. Typing filters: the search starts empty and takes the keys, Return switches to the match.
summon "$beta"
xdotool type --delay 40 alpha-term
xdotool key Return
until_ok active_is "$alpha" || fail "typing alpha-term then Return activated $(active)"
summon "$alpha"
xdotool type --delay 40 beta-term
xdotool key Return
until_ok active_is "$beta" || fail "typing beta-term then Return activated $(active)"

# 3. Ctrl+2 switches to the second card of a fresh, unfiltered list.
# (Terminals: a clock takes no keyboard focus, so the window manager would not make it active.)
client gamma-term xterm -geometry 60x10+700+100 -title gamma-term >/dev/null || fail "no gamma-term"
summon "$beta"
# The stacking as Tolvane scanned it on the summon (Tolvane itself on top, left out).
read -r -a listed <<<"$(order)"
((${#listed[@]} == 3)) && [[ ${listed[0]} == "$beta" ]] || fail "unexpected order ${listed[*]}"
xdotool key ctrl+2
until_ok active_is "${listed[1]}" || fail "Ctrl+2 activated $(name "$(active)"), expected $(name "${listed[1]}") of ${listed[*]}"

# 4. A started clock shows up on the running page (polled every 4 s by the catalog while the
# dashboard can be seen: the switch from the summon put it away, a second start shows it again).
timeout 20 "$TOLVANE_BIN" >/dev/null 2>&1 || fail "a second start failed"
until_ok active_is "$wid" || fail "a second start did not show the dashboard"
client xclock xclock -geometry 200x200+700+300 -title xclock >/dev/null || fail "no xclock"
until_ok grep -q 'running page: 2 apps: Clock, Terminal' "$dir/tolvane.log" ||
  fail "the clock never appeared on the running page"

if [[ -n ${TOLVANE_SHOT_DIR:-} ]]; then
  mkdir -p "$TOLVANE_SHOT_DIR"
  shot() { # name, width, height, rail entry y
    xdotool windowsize "$wid" "$2" "$3"
    xdotool windowmove "$wid" 0 0
    until_ok bash -c "xdotool getwindowgeometry --shell $wid | grep -qx WIDTH=$2"
    xdotool windowactivate "$wid"
    xdotool mousemove --window "$wid" 30 "$4" click 1
    xdotool mousemove --window "$wid" 700 "$(($3 - 20))"
    sleep 1 # a picture, not a check: let the page settle
    import -window root -crop "${2}x${3}+0+0" "$TOLVANE_SHOT_DIR/$1-${2}x${3}.png"
  }
  for size in "1380 860" "1100 700"; do
    read -r w h <<<"$size"
    shot windows "$w" "$h" 235
    shot running "$w" "$h" 195
  done
fi
echo "PASS switcher-pages"
