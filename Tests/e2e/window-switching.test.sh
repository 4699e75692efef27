#!/usr/bin/env bash
# Window switching on a real X server: the catalog, focusing, the hot key (Tests/x11 program), the
# `tolvane windows` command, a window manager that keeps Alt+Space, and a session without X11.
set -euo pipefail
export HOME=$TOLVANE_E2E_DIR/home XDG_DATA_HOME=$TOLVANE_E2E_DIR/data XDG_CONFIG_HOME=$TOLVANE_E2E_DIR/config
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
x11_tests=$TOLVANE_BUILD_DIR/x11tests/WindowSwitchingX11
# The tests switch the accessibility bus on; its launcher would store that in the desktop settings
# of whoever started the session bus, so they get a bus of their own with settings kept in memory.
export GSETTINGS_BACKEND=memory
# A UTF-8 locale: xprop writes CJK titles as COMPOUND_TEXT only in one.
export LC_ALL=C.UTF-8

if [[ ${1:-} == wm-holds-alt-space ]]; then
  # Inside a second X server whose openbox keeps its Alt+Space window-menu binding.
  QT_QPA_PLATFORM=xcb dbus-run-session -- "$x11_tests" hotKeyHeldByWindowManager
  exit
fi

# Every listing check needs the window manager; say so when it went away during the run.
wm_check() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') &&
    xprop -id "$check" _NET_WM_NAME >/dev/null 2>&1 && return
  echo "the window manager of $DISPLAY is gone" >&2
  return 1
}
wm_check
QT_QPA_PLATFORM=xcb dbus-run-session -- "$x11_tests" || { wm_check; exit 1; }

OPENBOX_KEEP_ALT_SPACE=1 "$TOLVANE_SOURCE_DIR/Tests/e2e/with-xvfb.sh" "$0" wm-holds-alt-space
# Another Qt platform with an X display at hand, as on a Wayland session with XWayland.
QT_QPA_PLATFORM=offscreen dbus-run-session -- "$x11_tests" hotKeyNeedsQtsX11Platform

# The diagnostic command lists a real window with its title and both flags.
xterm -title "diagnostic term" &
term=$!
trap 'kill $term 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  "$TOLVANE_BIN" windows | grep -q 'diagnostic term' && break
  sleep 0.1
done
"$TOLVANE_BIN" windows | node -e '
  const report = JSON.parse(require("fs").readFileSync(0, "utf8"));
  const term = report.windows.find(w => w.displayTitle === "diagnostic term");
  if (!term || term.ownerName !== "XTerm" || !(term.bounds.width >= 80)) throw new Error("window missing: " + JSON.stringify(report));
  if (report.isScreenCaptureTrusted !== true || report.canReadCGWindowNames !== true) throw new Error("flags: " + JSON.stringify(report));
  if (typeof report.isAccessibilityTrusted !== "boolean") throw new Error("accessibility flag missing");'

# Without any display the command still answers: no windows, no grants.
without_x11=$(env -u DISPLAY DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$TOLVANE_BIN" windows)
[[ $without_x11 == '{"canReadCGWindowNames":false,"isAccessibilityTrusted":false,"isScreenCaptureTrusted":false,"windows":[]}' ]] || {
  echo "unexpected output without X11: $without_x11" >&2
  exit 1
}
echo "window switching: all checks passed"
