#include "PrivateSessionBus.h"

#include <QDeadlineTimer>

// With --print-address=1 the daemon writes its address as the first line on standard output. The
// start and the wait for a full line share one five-second budget; if the daemon never starts, the
// address stays empty.
PrivateSessionBus::PrivateSessionBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address=1")});
    const QDeadlineTimer deadline(5000);
    if (!m_daemon.waitForStarted(5000)) return;
    while (!m_daemon.canReadLine() && !deadline.hasExpired())
        m_daemon.waitForReadyRead(int(deadline.remainingTime()));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus() {
    // The process is killed and then waited for, so it has exited before the QProcess is
    // destroyed.
    m_daemon.kill();
    m_daemon.waitForFinished();
}
