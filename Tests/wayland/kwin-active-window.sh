#!/usr/bin/env bash
# Prints "app id|caption" of the window the running KWin has active ("|" for none), as a KWin
# script reads it and prints it into KWin's log ($KWIN_LOG, set by with-kwin.sh).
set -euo pipefail
marker=tolvane-active-$(date +%s%N)-$$
script=$(mktemp --suffix=.js)
trap 'rm -f "$script"' EXIT
printf 'const c = workspace.activeClient;\nprint("%s " + (c ? c.resourceClass + "|" + c.caption : "|"));\n' \
  "$marker" >"$script"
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
