#!/usr/bin/env bash
# The map page inside Qt's web engine on a real (virtual) display with software GL: the page
# draws, reports ready through the message shim and the web channel, and takes commands. Only the
# test functions that need GL run here; the rest of MapLibreCanvasTest runs offscreen as a unit test.
# Each runs in a process of its own, since both kill a page's renderer: a page made right after
# another page's renderer had been killed, in the same process, now and then never loaded (Qt
# WebEngine 6.4, about one run in five on a busy machine); the program itself makes its one page
# once and reloads that same page after a renderer dies.
set -euo pipefail
test_program=$TOLVANE_BUILD_DIR/Tests/MapLibreCanvasTest
export QT_QPA_PLATFORM=xcb
for function in builtPageReportsReadyAndDrawsPoints cachedPointsRideAlongWithThePageOnce; do
  "$test_program" -maxwarnings 0 "$function"
done
