#include "Services/StallWatchdog.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

// The main-thread watchdog names the stall and what ran in it.
class StallWatchdogTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void logsAStallWithWhatRan() {
        StallWatchdog watchdog;
        QTRY_VERIFY(watchdog.isWatching());
        QSignalSpy stalled(&watchdog, &StallWatchdog::stalled);
        QObject culprit;
        culprit.setObjectName(QStringLiteral("slow handler"));
        // The stall under test: a queued call that keeps the main thread for 150 ms.
        QMetaObject::invokeMethod(
            &culprit, [] { QThread::msleep(150); }, Qt::QueuedConnection);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^stall \\d+ ms; longest: ")));
        QVERIFY(stalled.wait());
        QVERIFY2(stalled.first().at(0).toInt() >= 140, qPrintable(stalled.first().at(0).toString()));
        const QString what = stalled.first().at(1).toString();
        QVERIFY2(what.startsWith(QStringLiteral("MetaCall → QObject \"slow handler\" (")), qPrintable(what));
    }
};

QTEST_GUILESS_MAIN(StallWatchdogTest)
#include "StallWatchdogTest.moc"
