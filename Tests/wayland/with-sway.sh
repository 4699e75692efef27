#!/usr/bin/env bash
# Runs one end-to-end test script inside its own headless sway (a wlroots compositor) and session
# D-Bus. Sway refuses to run as root, so as root it runs as nobody on a runtime folder of its own;
# the test's clients (root or not) reach it through WAYLAND_DISPLAY as an absolute path and keep a
# runtime folder of their own. No GPU is needed: sway draws with pixman.
set -euo pipefail
script=$1; shift

workdir=$(mktemp -d /tmp/tolvane-wayland.XXXXXX)
chmod 755 "$workdir"
export TOLVANE_E2E_DIR=$workdir
cleanup() {
  [[ -n ${sway_pid:-} ]] && kill "$sway_pid" 2>/dev/null || true
  [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

sway_runtime=$workdir/sway-runtime
mkdir -m 700 "$sway_runtime"
cat >"$workdir/sway.config" <<'CONFIG'
output * resolution 1600x1000 bg #101214 solid_color
xwayland disable
default_border none
focus_follows_mouse no
CONFIG
chmod 644 "$workdir/sway.config"
as_sway_user=()
if [[ $(id -u) -eq 0 ]]; then
  chown 65534:65534 "$sway_runtime"
  as_sway_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
env -i PATH=/usr/bin:/bin HOME="$sway_runtime" XDG_RUNTIME_DIR="$sway_runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  "${as_sway_user[@]}" sway -c "$workdir/sway.config" >"$workdir/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 1200); do
  socket=$(find "$sway_runtime" -maxdepth 1 -name 'wayland-*' -type s 2>/dev/null | head -n1)
  ipc=$(find "$sway_runtime" -maxdepth 1 -name 'sway-ipc.*' -type s 2>/dev/null | head -n1)
  [[ -n $socket && -n $ipc ]] && break
  sleep 0.1
done
[[ -n ${socket:-} && -n ${ipc:-} ]] || { echo "sway did not start:" >&2; cat "$workdir/sway.log" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc XDG_RUNTIME_DIR=$workdir/runtime XDG_SESSION_TYPE=wayland
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
for _ in $(seq 1200); do swaymsg -t get_outputs >/dev/null 2>&1 && break; sleep 0.1; done

eval "$(dbus-launch --sh-syntax)"

status=0
bash "$script" "$@" || status=$?
[[ $status -eq 0 ]] || tail -n 30 "$workdir/sway.log" >&2
exit $status
