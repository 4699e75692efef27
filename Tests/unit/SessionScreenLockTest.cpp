/*
 * Checks that SessionScreenLock follows an org.freedesktop.ScreenSaver service on a private
 * session bus. FakeLocker is exported on one connection. SessionScreenLock gets a second
 * connection to the same bus, reads the starting state through GetActive and then tracks
 * ActiveChanged. Each data row starts from the opposite state.
 */
#include "Platform/SessionScreenLock.h"
#include "PrivateSessionBus.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>

namespace {
// A screen locker as KDE or Xfce publish it on the session bus.
class FakeLocker : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
  public:
    // GetActive returns this value, and setting it emits nothing, so it must be set before the
    // lock is created.
    bool active = false;

  public Q_SLOTS:
    bool GetActive() { return active; }

  Q_SIGNALS:
    void ActiveChanged(bool active);
};
} // namespace

// The session's screen locker over a private D-Bus session bus of the test's own.
class SessionScreenLockTest : public QObject {
    Q_OBJECT
    PrivateSessionBus m_bus;
    QString m_address;

  private Q_SLOTS:
    void initTestCase() {
        m_address = m_bus.address();
        QVERIFY(!m_address.isEmpty());
    }

    void followsTheLocker_data() {
        QTest::addColumn<bool>("lockedAtStart");
        QTest::newRow("unlocked at start") << false;
        QTest::newRow("locked at start") << true;
    }
    void followsTheLocker() {
        QFETCH(bool, lockedAtStart);
        // The connection names differ per data row, so a row never picks up a connection left from
        // the row before.
        const QString name = QStringLiteral("locker-%1").arg(lockedAtStart);
        QDBusConnection service = QDBusConnection::connectToBus(m_address, name);
        FakeLocker locker;
        locker.active = lockedAtStart;
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &locker,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

        // The lock gets its own client connection, so its calls and signal matches go over the bus
        // rather than staying on the service's connection.
        SessionScreenLock lock(QDBusConnection::connectToBus(m_address, name + QStringLiteral("-client")));
        // Waiting here covers the asynchronous GetActive answer that gives the starting state.
        QTRY_COMPARE(lock.isLocked(), lockedAtStart);
        // The spy starts after the starting state is known, so it counts only the two flips below.
        QSignalSpy changed(&lock, &ScreenLockSource::lockedChanged);
        Q_EMIT locker.ActiveChanged(!lockedAtStart);
        QTRY_COMPARE(lock.isLocked(), !lockedAtStart);
        Q_EMIT locker.ActiveChanged(lockedAtStart);
        QTRY_COMPARE(lock.isLocked(), lockedAtStart);
        QCOMPARE(changed.size(), 2);

        // The name and both connections are released so the next row can register the service
        // again.
        service.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        QDBusConnection::disconnectFromBus(name);
        QDBusConnection::disconnectFromBus(name + QStringLiteral("-client"));
    }
};

QTEST_GUILESS_MAIN(SessionScreenLockTest)
#include "SessionScreenLockTest.moc"
