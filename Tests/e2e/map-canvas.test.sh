#!/usr/bin/env bash
# The map page inside Qt's web engine on a real (virtual) display with software GL: the page
# draws, reports ready through the message shim and the web channel, and takes commands.
set -euo pipefail
QT_QPA_PLATFORM=xcb exec "$TOLVANE_BUILD_DIR/Tests/MapLibreCanvasTest" -maxwarnings 0
