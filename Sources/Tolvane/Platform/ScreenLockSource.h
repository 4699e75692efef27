#pragma once

#include <QObject>

// Whether the session's screen locker or screensaver is active. The desktop implementation is
// SessionScreenLock; tests use their own.
class ScreenLockSource : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual bool isLocked() const = 0;

  Q_SIGNALS:
    void lockedChanged();
};
