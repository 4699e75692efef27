#pragma once

#include <QString>

// What focusing a window achieved.
struct WindowFocusResult {
    enum class Outcome {
        raised,                        // the window itself was brought to the front
        activatedWithoutMatch,         // the application was activated; no accessible window matched
        activatedWithoutAccessibility, // the application was activated; accessibility is off
        failed,                        // nothing happened; see reason
    };
    Outcome outcome = Outcome::failed;
    QString reason; // only for failed

    bool operator==(const WindowFocusResult &) const = default;
};
