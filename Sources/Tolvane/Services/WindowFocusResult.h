#pragma once

#include <QString>

// What focusing a window achieved, as the window manager reported it.
struct WindowFocusResult {
    enum class Outcome {
        raised,                // the chosen window became the active window
        activatedWithoutMatch, // the chosen window had gone; another window of its application came forward
        refused,               // the window manager did not make the requested window active
        failed,                // nothing was requested; see reason
    };
    Outcome outcome = Outcome::failed;
    QString reason; // only for failed

    bool operator==(const WindowFocusResult &) const = default;
};
