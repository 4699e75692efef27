#!/usr/bin/env bash
# The map page inside Qt's web engine on a real (virtual) display with software GL: the page
# draws, reports ready through the message shim and the web channel, and takes commands.
# The two tests that kill a page's renderer each run in a process of their own: a page made right
# after another page's renderer had been killed, in the same process, now and then never loaded
# (Qt WebEngine 6.4, about one run in five on a busy machine); the program itself makes its one
# page once and reloads that same page after a renderer dies.
set -euo pipefail
test_program=$TOLVANE_BUILD_DIR/Tests/MapLibreCanvasTest
killers=(builtPageReportsReadyAndDrawsPoints cachedPointsRideAlongWithThePageOnce)
mapfile -t others < <(QT_QPA_PLATFORM=offscreen "$test_program" -functions | sed 's/()$//' |
  grep -vxF -e "${killers[0]}" -e "${killers[1]}")
export QT_QPA_PLATFORM=xcb
"$test_program" -maxwarnings 0 "${others[@]}"
for function in "${killers[@]}"; do "$test_program" -maxwarnings 0 "$function"; done
