#!/usr/bin/env bash
# Runs one end-to-end test script inside its own KDE Plasma compositor (kwin_wayland --virtual, no
# GPU needed) and session D-Bus, with Tolvane installed into a prefix of its own the way a user
# installs it. KWin grants its window-management interface only to programs whose desktop entry
# lists it and whose Exec is their own path: Tolvane's installed entry does, and this runner writes
# one for each test program in waylandtests/ (with fake input too, for FakePointer). Debian's
# kwin_wayland carries a file capability that is refused here, so a copy without it runs.
set -euo pipefail
script=$1; shift

workdir=$(mktemp -d /tmp/tolvane-kwin.XXXXXX)
chmod 755 "$workdir"
export TOLVANE_E2E_DIR=$workdir
cleanup() {
  [[ -n ${kwin_pid:-} ]] && kill "$kwin_pid" 2>/dev/null || true
  [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# A prefix with a space: the entry's Exec must still name the program for KWin to grant it.
prefix="$workdir/install prefix"
cmake --install "$TOLVANE_BUILD_DIR" --prefix "$prefix" >"$workdir/install.log"
export TOLVANE_BIN=$prefix/bin/tolvane TOLVANE_PREFIX=$prefix
granted=$workdir/granted-tests
mkdir -p "$granted/applications"
for program in "$TOLVANE_BUILD_DIR"/waylandtests/*; do
  [[ -x $program ]] || continue
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nNoDisplay=true\nX-KDE-Wayland-Interfaces=org_kde_plasma_window_management,org_kde_kwin_fake_input\n' \
    "$(basename "$program")" "$(realpath "$program")" >"$granted/applications/$(basename "$program").desktop"
done

kwin_home=$workdir/kwin-home
mkdir -p "$kwin_home"
mkdir -m 700 "$workdir/kwin-runtime"
cp /usr/bin/kwin_wayland "$workdir/kwin_wayland"
eval "$(dbus-launch --sh-syntax)"
# QPainter compositing: no OpenGL emulation on the CPU.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$kwin_home" XDG_RUNTIME_DIR="$workdir/kwin-runtime" \
  XDG_CONFIG_HOME="$kwin_home/config" XDG_CACHE_HOME="$kwin_home/cache" XDG_DATA_HOME="$kwin_home/data" \
  XDG_DATA_DIRS="$prefix/share:$granted:/usr/local/share:/usr/share" KWIN_COMPOSE=Q \
  "$workdir/kwin_wayland" --virtual --socket kwin-test --width 1600 --height 1000 \
  --no-lockscreen --no-global-shortcuts --no-kactivities >"$workdir/kwin.log" 2>&1 &
kwin_pid=$!
socket=$workdir/kwin-runtime/kwin-test
for _ in $(seq 1200); do [[ -S $socket ]] && break; sleep 0.1; done
[[ -S $socket ]] || { echo "kwin did not start:" >&2; cat "$workdir/kwin.log" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=$workdir/runtime XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY

export KWIN_LOG=$workdir/kwin.log
status=0
bash "$script" "$@" || status=$?
[[ $status -eq 0 ]] || tail -n 30 "$workdir/kwin.log" >&2
exit $status
