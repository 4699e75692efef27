#!/usr/bin/env bash
# The map page of the real program on a fixture home with a cached catalog: the map draws the
# cached points, and a click on a point selects that project and opens the detail dock for it.
# Expanding the rail keeps the selection in the middle of the free part. The page is read over
# the web engine's DevTools port, the widgets over the accessibility bus.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/Tests/e2e/sandbox-home.sh" map
here=$TOLVANE_SOURCE_DIR/Tests/e2e
shots=$TOLVANE_BUILD_DIR/screenshots
mkdir -p "$shots"

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/map-page-failure.png" 2>/dev/null || true
  grep -v '^ \*' "$dir/app.log" >&2 || true
  tail -40 "$dir/names.log" >&2 || true
  exit 1
}
until_ok() { # polls a command for about 60 s
  for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

"$TOLVANE_SOURCE_DIR/scripts/make-demo-home.sh" "$HOME" >/dev/null
"$TOLVANE_BIN" scan >/dev/null # leaves the catalog cache the program shows at start
cache=$XDG_DATA_HOME/Tolvane/project-catalog-cache.json
cached_ids=$(node -e 'const c = require(process.argv[1]); console.log(JSON.stringify(c.projects.map((p) => p.id).sort()))' "$cache")
[[ $cached_ids != '[]' ]] || fail "empty cache"

port=$((20000 + RANDOM % 20000))
QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$port QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$TOLVANE_BIN" >"$dir/app.log" 2>&1 &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
page() { node "$here/map-page-eval.mjs" "$port" "$1"; }
wid=$(find_window 60 --classname '^tolvane$') || fail "no window"

points_drawn() { [[ $(page 'HalvexMap.renderedPOIIds()') == "$cached_ids" ]]; }
until_ok points_drawn || fail "points drawn: $(page 'HalvexMap.renderedPOIIds()' 2>&1), cached: $cached_ids"
echo "ok - the map draws the $(node -e 'console.log(JSON.parse(process.argv[1]).length)' "$cached_ids") cached points"
import -window root "$shots/map-page-points.png"

# The point farthest from its neighbours, clear of the rail, the project list and the dock's place.
target=$(page '(() => {
  const ids = HalvexMap.renderedPOIIds();
  const at = Object.fromEntries(ids.map((id) => [id, HalvexMap.screenPoint(id)]));
  let best = null;
  for (const id of ids) {
    const p = at[id];
    // Clear of the rail and the project list, the search bar and the feed, the toolbar and the dock.
    if (p.x < 540 || p.x > innerWidth - 40 || p.y < 40 || p.y > innerHeight - 220) continue;
    if (p.x > innerWidth - 370 && p.y < 330) continue;
    const room = Math.min(...ids.filter((o) => o !== id).map((o) => Math.hypot(at[o].x - p.x, at[o].y - p.y)));
    if (!best || room > best.room) best = { id, x: Math.round(p.x), y: Math.round(p.y), room };
  }
  return best;
})()')
[[ $target != null ]] || fail "no point in the clickable part of the map"
read -r id x y < <(node -e 'const t = JSON.parse(process.argv[1]); console.log(t.id, t.x, t.y)' "$target")
name=$(basename "$id")
names() { node "$here/accessible-names.mjs"; }
names | grep -qxF "详情 $name" && fail "a dock for $name before any click"

eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y)=')"
xdotool mousemove $((X + x)) $((Y + y))
sleep 0.3 # the page sees the pointer arrive before the press
xdotool click 1
selected() { [[ $(page 'HalvexMap.status().selectedId') == "\"$id\"" && $(page 'HalvexMap.status().detailOpen') == true ]]; }
until_ok selected || fail "the map did not select $id: $(page 'HalvexMap.status()')"
echo "ok - a click on $name selects it and the camera flies there"
dock_shows() { names | tee -a "$dir/names.log" | grep -qxF "详情 $name"; }
until_ok dock_shows || fail "no dock for $name; widgets: $(names | tr '\n' '|')"
echo "ok - the dock shows $name"
sleep 1.5 # the flight settles for the picture
import -window root "$shots/map-page-dock.png"

# Expanding the rail pushes the project list right: the free part of the map narrows and the
# camera brings the selection back to its middle.
centred() {
  [[ $(page '(() => {
    const s = HalvexMap.status(), at = HalvexMap.screenPoint(s.selectedId), p = s.padding;
    const x = p.left + (innerWidth - p.left - p.right) / 2, y = p.top + (innerHeight - p.top - p.bottom) / 2;
    return !s.moving && Math.hypot(at.x - x, at.y - y) < 3;
  })()') == true ]]
}
until_ok centred || fail "the selection is not in the middle of the free part: $(page 'HalvexMap.status()')"
left=$(page 'Math.round(HalvexMap.status().padding.left)')
xdotool mousemove --window "$wid" 40 64 click 1 # the rail's toggle
narrower() { (($(page 'Math.round(HalvexMap.status().padding.left)') > left + 100)); }
until_ok narrower || fail "the free part did not change with the rail: $(page 'HalvexMap.status().padding')"
until_ok centred || fail "not re-centred after the rail expanded: $(page 'HalvexMap.status()')"
echo "ok - the rail expands and the selection is centred in the narrower free part"
import -window root "$shots/map-page-rail.png"
echo "map page: all checks passed"
