#!/usr/bin/env bash
# A KDE Plasma session (virtual KWin) with real Wayland clients (Qt windows): the window list and
# switching (Tests/wayland program), then the installed `tolvane`, granted by its own desktop
# entry: `tolvane windows` and `tolvane apps`, and its own window shown natively through Qt's
# Wayland platform. What KWin itself reports active is read through its scripting interface
# (kwin-script.sh).
set -euo pipefail
root=$TOLVANE_E2E_DIR
export HOME=$root/home XDG_DATA_HOME=$root/data-home XDG_DATA_DIRS=$root/data XDG_CONFIG_HOME=$root/config
export LANGUAGE=zh_CN LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$XDG_DATA_DIRS"
titled_window=$TOLVANE_BUILD_DIR/waylandtests/TitledWindow
# The test windows carry the app id "titled-window": found by desktop-file id.
printf '[Desktop Entry]\nType=Application\nName=Titled\nName[zh_CN]=标题窗口\nExec=%s\n' "$titled_window" \
  >"$XDG_DATA_HOME/applications/titled-window.desktop"
clients=()
trap 'kill "${clients[@]}" 2>/dev/null || true' EXIT

kwin_active() {
  "$TOLVANE_SOURCE_DIR/Tests/wayland/kwin-script.sh" \
    'workspace.activeClient ? workspace.activeClient.resourceClass + "|" + workspace.activeClient.caption : "|"'
}

"$TOLVANE_BUILD_DIR/waylandtests/WindowSwitchingKWin"

# The running page's source: the window's program is not running, then shows up within about 4 s.
running() {
  "$TOLVANE_BIN" apps | node -e '
    const app = JSON.parse(require("fs").readFileSync(0, "utf8")).apps.find(a => a.bundleIdentifier === "titled-window");
    console.log(app ? `${app.name} ${app.isRunning}` : "missing");'
}
[[ $(running) == "标题窗口 false" ]] || { echo "before start: $(running)" >&2; exit 1; }
QT_QPA_PLATFORM=wayland "$titled_window" "窗口 丙 gamma" & clients+=($!)
window_pid=$!
started=$(date +%s%N)
until [[ $(running) == "标题窗口 true" ]]; do
  (( ($(date +%s%N) - started) / 1000000 < 4000 )) || { echo "not running after 4 s: $(running)" >&2; exit 1; }
done

# The diagnostic command lists the window with its title, app id, process and KWin's geometry.
for _ in $(seq 200); do "$TOLVANE_BIN" windows | grep -q '窗口 丙 gamma' && break; sleep 0.1; done
"$TOLVANE_BIN" windows | WINDOW_PID=$window_pid node -e '
  const report = JSON.parse(require("fs").readFileSync(0, "utf8"));
  const window = report.windows.find(w => w.cgTitle === "窗口 丙 gamma");
  if (!window || window.appId !== "titled-window" || window.ownerName !== "标题窗口"
      || window.ownerPID !== Number(process.env.WINDOW_PID) || !(window.bounds?.width >= 80 && window.bounds?.height >= 60))
    throw new Error("window: " + JSON.stringify(report));
  if (report.isScreenCaptureTrusted !== true || report.canReadCGWindowNames !== true)
    throw new Error("flags: " + JSON.stringify(report));'

# The build tree's binary is no installed program: KWin grants it no list, and its running page
# falls back to processes, as on GNOME.
"$TOLVANE_BUILD_DIR/tolvane" windows | node -e '
  const report = JSON.parse(require("fs").readFileSync(0, "utf8"));
  if (report.windows.length !== 0 || report.isScreenCaptureTrusted !== false) throw new Error(JSON.stringify(report));'
TOLVANE_BIN=$TOLVANE_BUILD_DIR/tolvane running | grep -qx "标题窗口 true" || { echo "ungranted: not running" >&2; exit 1; }

# The program itself, natively on Wayland: KWin maps and activates its window, and a second start
# hands over to the first and ends.
QT_QPA_PLATFORM=wayland "$TOLVANE_BIN" >"$root/tolvane.log" 2>&1 & clients+=($!)
tolvane_pid=$!
for _ in $(seq 100); do [[ $(kwin_active) == tolvane\|* ]] && break; sleep 0.2; done
[[ $(kwin_active) == tolvane\|* ]] || { echo "no Tolvane window: $(kwin_active)" >&2; tail -n 20 "$root/tolvane.log" >&2; exit 1; }
QT_QPA_PLATFORM=wayland timeout 30 "$TOLVANE_BIN"
kill -0 "$tolvane_pid"

# Summoned from another process while another window is active (a new one, which KWin activates),
# Tolvane comes forward: KWin gives no focus to a window that asks for it itself, so Tolvane asks
# through the window list.
QT_QPA_PLATFORM=wayland "$titled_window" "窗口 丁 delta" & clients+=($!)
for _ in $(seq 100); do [[ $(kwin_active) == "titled-window|窗口 丁 delta" ]] && break; sleep 0.2; done
# KWin's focus-stealing prevention may keep the focus on the window it has just brought forward (a
# busy machine makes that likelier); the test then makes the new window active itself.
[[ $(kwin_active) == "titled-window|窗口 丁 delta" ]] || "$TOLVANE_SOURCE_DIR/Tests/wayland/kwin-script.sh" \
  '(function () { var all = workspace.clientList(); for (var i = 0; i < all.length; ++i)
     if (all[i].caption === "窗口 丁 delta") workspace.activeClient = all[i]; return "asked"; })()' >/dev/null
for _ in $(seq 50); do [[ $(kwin_active) == "titled-window|窗口 丁 delta" ]] && break; sleep 0.2; done
[[ $(kwin_active) == "titled-window|窗口 丁 delta" ]] || { echo "delta not active: $(kwin_active)" >&2; exit 1; }
timeout 30 "$TOLVANE_BIN" summon
for _ in $(seq 50); do [[ $(kwin_active) == tolvane\|* ]] && break; sleep 0.2; done
[[ $(kwin_active) == tolvane\|* ]] || { echo "summon left $(kwin_active) active" >&2; exit 1; }
echo "KWin session: all checks passed"
