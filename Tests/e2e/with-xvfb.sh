#!/usr/bin/env bash
# Runs one end-to-end test script inside its own X server (Xvfb), session D-Bus and openbox.
# Openbox gets a copy of its default configuration without the Alt+Space window-menu binding,
# so the program's global hot key can be grabbed. OPENBOX_KEEP_ALT_SPACE=1 keeps the binding.
set -euo pipefail
script=$1; shift

workdir=$(mktemp -d /tmp/tolvane-e2e.XXXXXX)
export TOLVANE_E2E_DIR=$workdir
cleanup() {
  [[ -n ${openbox_pid:-} ]] && kill "$openbox_pid" 2>/dev/null || true
  [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null || true
  [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the given descriptor. -noreset: by
# default the server resets when its last client leaves (dbus-launch's short visit), and a client
# connecting during that reset, openbox here, fails to open the display.
exec 3<> "$workdir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset +extension GLX >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 600); do [[ -s $workdir/display ]] && break; sleep 0.1; done
[[ -s $workdir/display ]] || { echo "Xvfb did not start: $(cat "$workdir/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"
unset WAYLAND_DISPLAY

eval "$(dbus-launch --sh-syntax)"

mkdir -p "$workdir/openbox"
rc=$workdir/openbox/rc.xml
if [[ ${OPENBOX_KEEP_ALT_SPACE:-0} == 1 ]]; then
  cp /etc/xdg/openbox/rc.xml "$rc"
else
  sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$rc"
fi
start_openbox() {
  openbox --config-file "$rc" >>"$workdir/openbox.log" 2>&1 &
  openbox_pid=$!
}
start_openbox
# A machine busy with builds can take long to start openbox: wait up to two minutes, then say so.
# Should it quit at once (it could not reach the display), it is started again.
wm_ready=
for _ in $(seq 1200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { wm_ready=1; break; }
  kill -0 "$openbox_pid" 2>/dev/null || start_openbox
  sleep 0.1
done
[[ -n $wm_ready ]] || { echo "openbox did not start: $(cat "$workdir/openbox.log")" >&2; exit 1; }
# Openbox announces itself before it manages windows: wait until it has framed a probe window,
# so tests never race its start-up.
xterm -title tolvane-wm-probe -geometry 10x2+0+0 -e sleep 120 >/dev/null 2>&1 &
probe_pid=$!
wm_ready=
for _ in $(seq 1200); do
  probe=$(xdotool search --name '^tolvane-wm-probe$' 2>/dev/null | head -n1 || true)
  [[ -n $probe ]] && xprop -id "$probe" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && { wm_ready=1; break; }
  sleep 0.1
done
[[ -n $wm_ready ]] || { echo "openbox never managed a window" >&2; exit 1; }
kill "$probe_pid" 2>/dev/null || true
wait "$probe_pid" 2>/dev/null || true

status=0
bash "$script" "$@" || status=$?
exit $status
