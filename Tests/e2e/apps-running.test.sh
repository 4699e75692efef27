#!/usr/bin/env bash
# `tolvane apps` under Xvfb: desktop entries in a temporary XDG tree, real X clients started and
# quit, their running flags followed through the window manager's client list.
set -euo pipefail
root=$TOLVANE_E2E_DIR
export HOME=$root/home XDG_DATA_HOME=$root/data-home XDG_DATA_DIRS=$root/data-1:$root/data-2
export XDG_CONFIG_HOME=$root/config LANGUAGE=zh_CN
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

entry() { # path, then the lines after Type=Application
  local path=$1; shift
  mkdir -p "$(dirname "$path")"
  printf '[Desktop Entry]\nType=Application\n' >"$path"
  printf '%s\n' "$@" >>"$path"
}
entry "$XDG_DATA_HOME/applications/clock.desktop" "Name=Clock" "Name[zh_CN]=时钟" "Exec=xclock" "StartupWMClass=XClock"
entry "$root/data-1/applications/clock.desktop" "Name=Shadowed Clock" "Exec=xclock"
# Found by the program Exec runs: neither its id nor a StartupWMClass names xterm.
entry "$root/data-1/applications/tools/my-console.desktop" "Name=Console" "Exec=xterm -title console"
# xeyes sets no _NET_WM_PID, so no process is known to own its window.
entry "$root/data-2/applications/xeyes.desktop" "Name=Eyes" "Exec=xeyes"
entry "$root/data-2/applications/a/b/c/too-deep.desktop" "Name=Too Deep" "Exec=xclock"
entry "$root/data-2/applications/helper.desktop" "Name=Helper" "Exec=xclock" "NoDisplay=true"

# One line per application, by id: "<identifier> <name> <running>".
apps() {
  "$TOLVANE_BIN" apps | node -e '
    const lines = JSON.parse(require("fs").readFileSync(0, "utf8")).apps
      .map(a => `${a.bundleIdentifier} ${a.name} ${a.isRunning}`).sort();
    console.log(lines.join("\n"));'
}

expect() { # waits up to 15 s for `apps` to print the expected lines
  local expected=$1 actual=""
  for _ in $(seq 60); do
    actual=$(apps)
    [[ $actual == "$expected" ]] && return 0
    sleep 0.25
  done
  printf 'expected:\n%s\nactual:\n%s\n' "$expected" "$actual" >&2
  exit 1
}

expect $'clock 时钟 false\ntools-my-console Console false\nxeyes Eyes false'

xclock & clock_pid=$!
xterm -title console & console_pid=$!
xeyes & eyes_pid=$!
trap 'kill $clock_pid $console_pid $eyes_pid 2>/dev/null || true' EXIT
expect $'clock 时钟 true\ntools-my-console Console true\nxeyes Eyes false'

kill $clock_pid
wait $clock_pid 2>/dev/null || true
expect $'clock 时钟 false\ntools-my-console Console true\nxeyes Eyes false'
echo "apps-running: ok"
