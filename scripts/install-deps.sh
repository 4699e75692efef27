#!/usr/bin/env bash
# Installs what building, running and testing Tolvane needs on Debian 12.
# Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git ccache bc clang-format
  qt6-base-dev qt6-base-private-dev qt6-webengine-dev qt6-webengine-dev-tools
  libqt6webenginecore6-bin qt6-webchannel-dev qt6-svg-dev libqt6svg6
  qt6-qpa-plugins libgl-dev libxkbcommon-dev
  libxcb1-dev libxcb-ewmh-dev libxcb-keysyms1-dev libxcb-icccm4-dev libxcb-screensaver0-dev libxcb-dpms0-dev libxcb-shape0-dev libx11-dev
  libglib2.0-dev libglib2.0-bin gsettings-desktop-schemas
  fonts-noto-cjk fonts-noto-cjk-extra
  xvfb xauth openbox xdotool x11-utils x11-apps xterm
  desktop-file-utils appstream
  imagemagick
  dbus dbus-x11 at-spi2-core
  chromium
  nodejs npm
  lsof
  sway foot grim wtype libwayland-dev libwayland-bin qt6-wayland
  kwin-wayland
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Debian's node is older than the machine's own; keep a node that is already there.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]}")
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi

if [[ ! -d node_modules ]] || [[ package-lock.json -nt node_modules/.package-lock.json ]]; then
  if [[ -f package-lock.json ]]; then npm ci --no-audit --no-fund; else npm install --no-audit --no-fund; fi
fi
