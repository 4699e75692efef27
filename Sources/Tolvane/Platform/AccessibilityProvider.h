#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

// One top-level window of an application as the accessibility interface describes it.
struct AccessibleWindow {
    QString title;               // trimmed; empty when unreadable
    std::optional<QRectF> frame; // screen coordinates, logical pixels; absent when unreadable
};

// The accessibility interface to other programs' windows (AT-SPI on Linux: AtSpiAccessibility).
// Every call may block on D-Bus (a hung application's tree for its whole time limit): call it on
// a background thread only.
class AccessibilityProvider {
  public:
    virtual ~AccessibilityProvider() = default;
    // Whether the accessibility bus is enabled (the "Accessibility" grant).
    virtual bool isTrusted() = 0;
    // Asks for the grant (enables the accessibility bus) and returns the answer read back.
    virtual bool requestTrust() = 0;
    // The top-level windows of the application with that process id, in the application's order;
    // nothing when they cannot be read.
    virtual std::optional<QList<AccessibleWindow>> windows(qint32 pid) = 0;
};
