#!/usr/bin/env bash
# The frameless window natively on Wayland (KDE Plasma, virtual KWin): dragging the title band
# moves it and dragging its right edge widens it, through the compositor's own interactive move
# and resize, with a pointer driven through KWin's fake-input interface (FakePointer).
set -euo pipefail
root=$TOLVANE_E2E_DIR
export HOME=$root/home XDG_CONFIG_HOME=$root/config LANGUAGE=zh_CN LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
script=$TOLVANE_SOURCE_DIR/Tests/wayland/kwin-script.sh
tolvane_pid=
trap '[[ -n $tolvane_pid ]] && kill "$tolvane_pid" 2>/dev/null || true' EXIT
fail() {
  echo "FAIL: $*" >&2
  tail -n 20 "$root/tolvane.log" >&2 || true
  exit 1
}

QT_QPA_PLATFORM=wayland "$TOLVANE_BIN" >"$root/tolvane.log" 2>&1 &
tolvane_pid=$!
# "x y width height" of Tolvane's window, as KWin places it.
frame() {
  "$script" '(function (c) { const g = c && c.resourceClass == "tolvane" ? c.frameGeometry : null;
    return g ? g.x + " " + g.y + " " + g.width + " " + g.height : "none"; })(workspace.activeClient)' ||
    echo none
}
for _ in $(seq 100); do [[ $(frame) != none ]] && break; sleep 0.2; done
[[ $(frame) != none ]] || fail "no active Tolvane window"
read -r x0 y0 width0 height0 <<<"$(frame)"
[[ "$width0 $height0" == "1380 860" ]] || fail "opened at $(frame)"

coproc POINTER { "$TOLVANE_BUILD_DIR/waylandtests/FakePointer"; }
read -r -t 20 reply <&"${POINTER[0]}" && [[ $reply == ready ]] || fail "no fake pointer"
pointer() {
  echo "$*" >&"${POINTER[1]}"
  read -r -t 10 reply <&"${POINTER[0]}" && [[ $reply == ok ]] || fail "pointer: $* gave ${reply:-nothing}"
}

near() { (($1 - $2 <= 9 && $2 - $1 <= 9)); }
# Presses at (x, y) in the window and, once the compositor has taken the drag over (the window
# follows the pointer's nudges), pulls the pointer by (dx, dy) and waits for the check.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 before sx sy fx fy
  shift 4
  before=$(frame)
  read -r fx fy _ <<<"$before"
  sx=$((fx + x)) sy=$((fy + y))
  pointer move "$sx" "$sy"
  pointer press
  for step in $(seq 60); do
    pointer move $((sx + 4 + step % 2 * 4)) $((sy + 4))
    [[ $(frame) != "$before" ]] && break
  done
  pointer move $((sx + dx)) $((sy + dy))
  for _ in $(seq 50); do "$@" && break; sleep 0.1; done
  pointer release
  "$@"
}
moved_by() {
  local x y w h
  read -r x y w h <<<"$(frame)"
  near "$x" $((x0 + $1)) && near "$y" $((y0 + $2)) && [[ "$w $h" == "$width0 $height0" ]]
}
widened_by() {
  local x y w h
  read -r x y w h <<<"$(frame)"
  near "$w" $((width0 + $1)) && [[ $h == "$height0" ]]
}
# The title band (above the map, clear of the controls) moves the window.
# (Far enough from the screen's edges that KWin does not snap the window to them.)
drag 700 14 -60 -40 moved_by -60 -40 || fail "title band drag left the window at $(frame)"
read -r x0 y0 _ <<<"$(frame)"
# The right edge widens it.
drag $((width0 - 2)) 350 140 0 widened_by 140 || fail "edge drag gave $(frame)"
kill -0 "$tolvane_pid" || fail "Tolvane ended"
echo "KWin window moves: all checks passed"
