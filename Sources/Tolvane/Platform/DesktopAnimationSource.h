#pragma once

#include <QObject>
#include <optional>

// Whether the desktop asks programs to animate (GNOME's and GTK's "enable animations", KDE's
// animation speed). The desktop implementation is LinuxDesktopAnimations; tests use their own.
class DesktopAnimationSource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // false when the desktop turned animations off; nothing when it does not say.
    virtual std::optional<bool> animationsEnabled() const = 0;

  Q_SIGNALS:
    void animationsEnabledChanged();
};
