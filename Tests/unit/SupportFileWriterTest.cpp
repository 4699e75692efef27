#include "Services/SupportFileWriter.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

// The support files' writer: off the main thread, in order, the latest content of a file winning.
class SupportFileWriterTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void writesOffTheMainThreadInOrderLatestWinning() {
        QMutex lock;
        QStringList written;
        QList<QThread *> threads;
        QSemaphore started;
        QSemaphore gate;
        bool done = false;
        {
            QObject context;
            SupportFileWriter writer(&context);
            auto job = [&](const QString &what) {
                return [&, what] {
                    QMutexLocker locker(&lock);
                    written << what;
                    threads << QThread::currentThread();
                };
            };
            // The first write holds the writer, so the next ones queue behind it.
            writer.write(QStringLiteral("a"), [&] {
                started.release();
                gate.acquire();
                QMutexLocker locker(&lock);
                written << QStringLiteral("a1");
                threads << QThread::currentThread();
            });
            started.acquire();
            writer.write(QStringLiteral("b"), job(QStringLiteral("b1")));
            writer.write(QStringLiteral("c"), job(QStringLiteral("c1")));
            writer.write(QStringLiteral("b"), job(QStringLiteral("b2")));
            writer.write(QStringLiteral("a"), job(QStringLiteral("a2")));
            writer.whenWritten([&] { done = true; });
            gate.release();
            QTRY_VERIFY(done);
            // Each file's latest write replaced the one still waiting; the order is that of first asking.
            QCOMPARE(written, (QStringList{"a1", "b2", "c1", "a2"}));
            for (QThread *thread : threads)
                QVERIFY(thread != QThread::currentThread());

            // Destroying the writer finishes what was asked for.
            writer.write(QStringLiteral("d"), job(QStringLiteral("d1")));
        }
        QCOMPARE(written.last(), QStringLiteral("d1"));
    }
};

QTEST_GUILESS_MAIN(SupportFileWriterTest)
#include "SupportFileWriterTest.moc"
