#!/usr/bin/env bash
# The Debian package of this build: `cpack -G DEB` gives tolvane_<version>_<arch>.deb holding the
# stripped program, its map files, a desktop entry and AppStream metainfo that their validators
# accept, the icon and the manual page, depending on the libraries it links, git and xdg-utils.
# Unpacked into a temporary root (dpkg -x), the installed `tolvane scan` reads a real repository.
set -euo pipefail
build=$TOLVANE_BUILD_DIR
work=$(mktemp -d /tmp/tolvane-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$work/out/tolvane_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb") among: $(ls "$work/out")"
dpkg-deb --info "$deb" >/dev/null || fail "dpkg-deb cannot read the package"
[[ $(dpkg-deb --field "$deb" Package) == tolvane && $(dpkg-deb --field "$deb" Version) == "$version" ]] ||
  fail "control: $(dpkg-deb --field "$deb")"
depends=$(dpkg-deb --field "$deb" Depends)
# From the linked libraries (dpkg-shlibdeps) and the programs Tolvane starts.
for package in libc6 libqt6core6 libqt6webenginecore6 libxcb1 libglib2.0-0 git xdg-utils; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
for file in usr/bin/tolvane usr/share/tolvane/maplibre-halvex.html usr/share/tolvane/maplibre-gl.js \
            usr/share/tolvane/world-tiles.js usr/share/applications/tolvane.desktop \
            usr/share/icons/hicolor/scalable/apps/tolvane.svg \
            usr/share/metainfo/io.github.tolvane.tolvane.metainfo.xml usr/share/man/man1/tolvane.1; do
  [[ -s $root/$file ]] || fail "the package lacks /$file"
done
readelf -S --wide "$root/usr/bin/tolvane" | grep -qE '\.(debug_info|symtab) ' && fail "the program is not stripped"
entry=$root/usr/share/applications/tolvane.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
grep -qx 'Exec=/usr/bin/tolvane' "$entry" || fail "the entry does not run the installed program: $(grep Exec "$entry")"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.tolvane.tolvane.metainfo.xml" >"$work/appstream.log" ||
  fail "appstreamcli: $(cat "$work/appstream.log")"
head -n5 "$root/usr/share/man/man1/tolvane.1" | grep -q '^\.TH TOLVANE 1' || fail "no manual page header"
echo "ok - $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, depends: $depends"

# The installed program, run from the unpacked root on a home with one repository.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export GIT_CONFIG_GLOBAL=/dev/null GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.invalid \
       GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.invalid
repo=$HOME/至关重要/packaged
mkdir -p "$repo"
git -C "$repo" init -q
echo hello >"$repo/README"
git -C "$repo" add README
git -C "$repo" commit -qm "first"
"$root/usr/bin/tolvane" --version | grep -q "^tolvane $version" || fail "--version: $("$root/usr/bin/tolvane" --version)"
timeout 60 "$root/usr/bin/tolvane" scan >"$work/scan.json" 2>"$work/scan.log" || fail "scan: $(cat "$work/scan.log")"
node -e '
  const scan = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const project = scan.projects.find((p) => p.path === process.argv[2]);
  if (!project || !project.lastCommit || project.lastCommit.subject !== "first") throw new Error(JSON.stringify(scan));
' "$work/scan.json" "$repo" || fail "the installed scan did not list $repo"
echo "ok - the installed tolvane scan lists the repository"
