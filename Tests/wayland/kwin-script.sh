#!/usr/bin/env bash
# Evaluates a JavaScript expression in the running KWin's scripting engine and prints its value:
# a KWin script prints it into KWin's log ($KWIN_LOG, set by with-kwin.sh), where this reads it.
# Example: kwin-script.sh 'workspace.activeClient.caption'
set -euo pipefail
marker=tolvane-script-$(date +%s%N)-$$
script=$(mktemp --suffix=.js)
trap 'rm -f "$script"' EXIT
printf 'print("%s " + (%s));\n' "$marker" "$1" >"$script"
kwin_call() {
  timeout 10 dbus-send --session --print-reply --dest=org.kde.KWin /Scripting "org.kde.kwin.Scripting.$1" "${@:2}" >/dev/null
}
kwin_call loadScript "string:$script" "string:$marker"
kwin_call start
line=
for _ in $(seq 100); do
  line=$(grep -m1 "$marker " "$KWIN_LOG" || true)
  [[ -n $line ]] && break
  sleep 0.1
done
kwin_call unloadScript "string:$marker"
[[ -n $line ]] || { echo "KWin ran no script" >&2; exit 1; }
echo "${line#*"$marker "}"
