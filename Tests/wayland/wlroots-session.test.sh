#!/usr/bin/env bash
# A wlroots session (headless sway) with real Wayland clients (foot): the window list and
# switching (Tests/wayland program), the settings page's texts for wlroots, `tolvane windows` and
# `tolvane apps`, and the program's own window shown natively through Qt's Wayland platform,
# getting out of the way after a switch or Escape from a summon.
set -euo pipefail
root=$TOLVANE_E2E_DIR
export HOME=$root/home XDG_DATA_HOME=$root/data-home XDG_DATA_DIRS=$root/data XDG_CONFIG_HOME=$root/config
export LANGUAGE=zh_CN LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$XDG_DATA_DIRS"
# foot's windows carry the app id "foot": found by desktop-file id.
printf '[Desktop Entry]\nType=Application\nName=Foot\nName[zh_CN]=脚终端\nExec=foot\n' \
  >"$XDG_DATA_HOME/applications/foot.desktop"
clients=()
trap 'kill "${clients[@]}" 2>/dev/null || true' EXIT

QT_QPA_PLATFORM=wayland dbus-run-session -- "$TOLVANE_BUILD_DIR/waylandtests/WindowSwitchingWlroots"
QT_QPA_PLATFORM=wayland dbus-run-session -- "$TOLVANE_BUILD_DIR/waylandtests/SessionTextsWlroots"

# The running page's source: foot is not running, then shows up within about 4 s of starting.
running() {
  "$TOLVANE_BIN" apps | node -e '
    const app = JSON.parse(require("fs").readFileSync(0, "utf8")).apps.find(a => a.bundleIdentifier === "foot");
    console.log(app ? `${app.name} ${app.isRunning}` : "missing");'
}
[[ $(running) == "脚终端 false" ]] || { echo "before start: $(running)" >&2; exit 1; }
foot -T "终端 甲 alpha" sleep 600 & clients+=($!)
started=$(date +%s%N)
until [[ $(running) == "脚终端 true" ]]; do
  (( ($(date +%s%N) - started) / 1000000 < 4000 )) || { echo "foot not running after 4 s: $(running)" >&2; exit 1; }
done

# The diagnostic command lists the window with its title and app id, and no size it cannot know.
for _ in $(seq 200); do "$TOLVANE_BIN" windows | grep -q '终端 甲 alpha' && break; sleep 0.1; done
"$TOLVANE_BIN" windows | node -e '
  const report = JSON.parse(require("fs").readFileSync(0, "utf8"));
  const term = report.windows.find(w => w.title === "终端 甲 alpha");
  if (!term || term.appId !== "foot" || term.ownerName !== "脚终端" || term.bounds !== null)
    throw new Error("window: " + JSON.stringify(report));
  if (report.isScreenCaptureTrusted !== true || report.canReadCGWindowNames !== true)
    throw new Error("flags: " + JSON.stringify(report));'

# The program itself, natively on Wayland: its window shows with the app id "tolvane", its map
# draws the demo home's 13 points (WebGL through Qt's Wayland EGL, software GL here), and a second
# start hands over to the first and ends.
"$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$HOME" >/dev/null
"$TOLVANE_BIN" scan >/dev/null
port=$((20000 + RANDOM % 20000))
QT_QPA_PLATFORM=wayland QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$port "$TOLVANE_BIN" >"$root/tolvane.log" 2>&1 &
clients+=($!)
tolvane_pid=$!
# "app id|title" of the window sway has focused.
focused() { swaymsg -r -t get_tree | node -e '
  const walk = n => n.focused ? n : [...(n.nodes || []), ...(n.floating_nodes || [])].map(walk).find(Boolean);
  const f = walk(JSON.parse(require("fs").readFileSync(0, "utf8"))); console.log(f ? f.app_id + "|" + f.name : "");'; }
focused_app() { focused | cut -d'|' -f1; }
for _ in $(seq 600); do [[ $(focused_app) == tolvane ]] && break; sleep 0.1; done
[[ $(focused_app) == tolvane ]] || { echo "no Tolvane window:" >&2; tail -n 20 "$root/tolvane.log" >&2; exit 1; }
drawn() { node "$TOLVANE_SOURCE_DIR/Tests/e2e/map-page-eval.mjs" "$port" 'HalvexMap.renderedPOIIds().length' 2>/dev/null; }
for _ in $(seq 600); do [[ $(drawn) == 13 ]] && break; sleep 0.1; done
[[ $(drawn) == 13 ]] || { echo "the map drew $(drawn) of 13 points:" >&2; tail -n 20 "$root/tolvane.log" >&2; exit 1; }
QT_QPA_PLATFORM=wayland timeout 30 "$TOLVANE_BIN"
kill -0 "$tolvane_pid"
if [[ -n ${TOLVANE_SCREENSHOT:-} ]]; then grim "$TOLVANE_SCREENSHOT"; fi

# Summoned from another process while a terminal has the focus, the windows page comes forward
# (the compositor gives no focus to a window that asks for it itself: Tolvane asks through the
# window list); typing filters the list and Enter switches to the chosen window, not the front one.
foot -T "终端 乙 beta" sleep 600 & clients+=($!)
for _ in $(seq 200); do [[ $(focused) == "foot|终端 乙 beta" ]] && break; sleep 0.1; done
[[ $(focused) == "foot|终端 乙 beta" ]] || { echo "beta not focused: $(focused)" >&2; exit 1; }
timeout 30 "$TOLVANE_BIN" summon
for _ in $(seq 100); do [[ $(focused_app) == tolvane ]] && break; sleep 0.1; done
[[ $(focused_app) == tolvane ]] || { echo "summon left the focus on $(focused)" >&2; exit 1; }
for _ in $(seq 100); do grep -q "switcher shown" "$root/tolvane.log" && break; sleep 0.1; done
wtype alpha -s 500 -k Return
for _ in $(seq 100); do [[ $(focused) == "foot|终端 甲 alpha" ]] && break; sleep 0.1; done
[[ $(focused) == "foot|终端 甲 alpha" ]] || { echo "the windows page switched to $(focused)" >&2; tail -n 20 "$root/tolvane.log" >&2; exit 1; }
# The floating dashboard would stay above the tiled window switched to: it gets out of the way.
tolvane_shown() { swaymsg -r -t get_tree | grep -q '"app_id": "tolvane"'; }
for _ in $(seq 100); do tolvane_shown || break; sleep 0.1; done
! tolvane_shown || { echo "the dashboard stayed on screen after the switch" >&2; exit 1; }
# Summoned again it comes back; Escape puts it away and the focus goes back to alpha.
timeout 30 "$TOLVANE_BIN" summon
for _ in $(seq 100); do [[ $(focused_app) == tolvane ]] && break; sleep 0.1; done
[[ $(focused_app) == tolvane ]] || { echo "the second summon left the focus on $(focused)" >&2; exit 1; }
for _ in $(seq 100); do (($(grep -c "switcher shown" "$root/tolvane.log") >= 2)) && break; sleep 0.1; done
# As for the typing above: a moment for the keyboard focus to reach the page after sway's.
wtype -s 500 -k Escape
for _ in $(seq 100); do [[ $(focused) == "foot|终端 甲 alpha" ]] && ! tolvane_shown && break; sleep 0.1; done
[[ $(focused) == "foot|终端 甲 alpha" ]] || { echo "Escape left the focus on $(focused)" >&2; exit 1; }
! tolvane_shown || { echo "Escape left the dashboard on screen" >&2; exit 1; }
echo "wlroots session: all checks passed"
