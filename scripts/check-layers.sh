#!/usr/bin/env bash
# Fails when an #include crosses a layer the wrong way. The layers, lowest first:
#   Platform/   talks to X11, D-Bus, GIO and Wayland; includes only itself
#   Theme/      colours, fonts, symbols, shared sizes; includes only itself
#   Services/   state and rules; no widget, no view, no theme
#   Views/Kit/  shared widgets; no page, no shell
#   Views/Pages/<page>/  one page each; no other page, no shell
#   Views/Shell/         the window, the rail, the toolbars and the layers that hold the pages
#   App/        start-up, wiring and the headless commands; may include anything
# Services/Log.h (the one logging category) may be included from every layer.
set -euo pipefail
cd "$(dirname "$0")/../Sources/Tolvane"

declare -A widget_headers=([QtWidgets]=1)
widget_headers_dir=$(ls -d /usr/include/*/qt6/QtWidgets 2>/dev/null | head -n1 || true)
if [[ -n $widget_headers_dir ]]; then
  for name in "$widget_headers_dir"/Q*; do [[ $name == *.h ]] || widget_headers[${name##*/}]=1; done
fi
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'

layer_of() {
  case $1 in
    Platform/*) echo platform ;;
    Theme/*) echo theme ;;
    Services/*) echo services ;;
    Views/Kit/*) echo kit ;;
    Views/Pages/*) local rest=${1#Views/Pages/}; echo "page:${rest%%/*}" ;;
    Views/Shell/*) echo shell ;;
    Views/*) echo views-loose ;;
    App/*) echo app ;;
    *) echo root ;;
  esac
}

# May a file of layer $1 include a header of layer $2?
allowed() {
  local from=$1 to=$2
  [[ $from == "$to" ]] && return 0
  case $from in
    platform | theme) return 1 ;;
    services) [[ $to == platform ]] ;;
    kit) [[ $to == platform || $to == theme || $to == services ]] ;;
    page:*) [[ $to == platform || $to == theme || $to == services || $to == kit ]] ;;
    shell) [[ $to == platform || $to == theme || $to == services || $to == kit || $to == page:* ]] ;;
    app) [[ $to != root && $to != views-loose ]] ;;
    *) return 1 ;;
  esac
}

failures=0
report() { echo "layer rule: $1" >&2; failures=$((failures + 1)); }

while IFS= read -r file; do
  from=$(layer_of "$file")
  [[ $from == root || $from == views-loose ]] && report "$file lies outside the layer folders"
  while IFS= read -r line; do
    [[ $line =~ $include_line ]] || continue
    header=${BASH_REMATCH[2]}
    if [[ ${BASH_REMATCH[1]} == '"' ]]; then
      [[ $header == */* ]] || header="${file%/*}/$header"
      [[ $header == Services/Log.h ]] && continue
      [[ -e $header ]] || continue # generated code, such as the Wayland protocol headers
      to=$(layer_of "$header")
      allowed "$from" "$to" || report "$file ($from) includes $header ($to)"
    elif [[ $from == services && ( -n ${widget_headers[$header]:-} || $header == QtWidgets/* ) ]]; then
      report "$file (services) includes the widget header <$header>"
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

if ((failures)); then
  echo "$failures include(s) break the layer rule" >&2
  exit 1
fi
echo "layer rule: every include goes the right way"
