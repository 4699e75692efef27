#include "App/StallWatchdog.h"
#include "App/TolvaneApplication.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {
// Takes 150 ms over a user event: the stall under test.
class SlowReceiver : public QObject {
  public:
    using QObject::QObject;
    bool event(QEvent *event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        QThread::msleep(150);
        return true;
    }
};
} // namespace

// The main-thread watchdog names the stall and what ran in it: the handler's own time, inside the
// delivery that called it.
class StallWatchdogTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void logsAStallWithWhatRan() {
        StallWatchdog *watchdog = static_cast<TolvaneApplication *>(qApp)->stallWatchdog();
        QVERIFY(watchdog);
        QTRY_VERIFY(watchdog->isWatching());
        QSignalSpy stalled(watchdog, &StallWatchdog::stalled);
        QObject outer;
        outer.setObjectName(QStringLiteral("outer"));
        SlowReceiver culprit(&outer);
        culprit.setObjectName(QStringLiteral("slow handler"));
        // A queued call whose handler sends an event on to the slow receiver.
        QMetaObject::invokeMethod(
            &outer,
            [&culprit] {
                QEvent event(QEvent::User);
                QCoreApplication::sendEvent(&culprit, &event);
            },
            Qt::QueuedConnection);
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression(QStringLiteral("^stall \\d+ ms \\(on CPU \\d+ ms\\); ")));
        QVERIFY(stalled.wait());
        QVERIFY2(stalled.first().at(0).toInt() >= 140, qPrintable(stalled.first().at(0).toString()));
        const QString what = stalled.first().at(1).toString();
        QVERIFY2(what.startsWith(QStringLiteral("User → QObject \"slow handler\" in QObject (own 1")),
                 qPrintable(what));
        QVERIFY2(what.contains(QStringLiteral(", within MetaCall → QObject \"outer\" (")), qPrintable(what));
    }
};

int main(int argc, char *argv[]) {
    qputenv("TOLVANE_STALL_TRACE", "1");
    TolvaneApplication app(argc, argv);
    StallWatchdogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StallWatchdogTest.moc"
