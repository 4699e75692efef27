#pragma once

#include "Platform/ScreenLockSource.h"

#include <QList>
#include <memory>

class QDBusConnection;

// The session's screen locker over D-Bus: the screensaver interfaces of freedesktop.org (KDE,
// Xfce and others), GNOME, Cinnamon and MATE, each asked GetActive once (asynchronously, with a
// time limit) and followed through ActiveChanged. Locked while any of them says it is active;
// unlocked when none answers.
class SessionScreenLock : public ScreenLockSource {
    Q_OBJECT
  public:
    SessionScreenLock();
    explicit SessionScreenLock(const QDBusConnection &bus);
    ~SessionScreenLock() override;

    bool isLocked() const override { return m_locked; }

  private:
    class Watch;
    void watchChanged();

    QList<Watch *> m_watches;
    bool m_locked = false;
};
