/*
 * Exercises BackgroundRunner's run, runLatest and supersede calls against a private QThreadPool
 * and a context QObject. The tests check which thread delivers, the order of delivery, that
 * superseded results are dropped and that work is canceled when the context is destroyed. Jobs
 * built by a Gate block until the test releases them, so the test thread alone decides when each
 * job may finish and the completion order is fixed. Results are observed by waiting on the
 * returned QFuture<void> with QTRY_VERIFY, which spins the event loop so queued deliveries to the
 * context's thread can run.
 */
#include "Services/BackgroundRunner.h"

#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QThread>

// The one way Services run background work: results on the context's thread, none once the
// context is gone, and a superseded request's result dropped.
class BackgroundRunnerTest : public QObject {
    Q_OBJECT

    // Work that waits until the test lets it go, after telling the test it started.
    struct Gate {
        // The job releases this once when it begins, and the test acquires it to know the job now
        // occupies a pool thread.
        QSemaphore started;
        // Starts at zero, so the job blocks in acquire until the test releases it once.
        QSemaphore released;
        auto work(int value) {
            // Captures this, so the Gate must outlive every job built from it.
            return [this, value] {
                // Signal the start before blocking: the test waits on started before it releases,
                // so the other order would deadlock.
                started.release();
                released.acquire();
                return value;
            };
        }
    };

  private Q_SLOTS:
    void deliversOnTheContextThreadAfterTheWork() {
        QThreadPool pool;
        QObject context;
        BackgroundRunner runner(&pool, &context);
        QThread *workThread = nullptr;
        QThread *deliveryThread = nullptr;
        int delivered = 0;
        // The first callable runs on a pool thread and its return value is handed to the second;
        // by the time the returned future reads finished, the delivery has already happened.
        const QFuture<void> done = runner.run(
            [&workThread] {
                workThread = QThread::currentThread();
                return 7;
            },
            [&](int value) {
                deliveryThread = QThread::currentThread();
                delivered = value;
            });
        // QTRY_VERIFY processes events while it polls, which is what lets the queued delivery run
        // on this thread.
        QTRY_VERIFY(done.isFinished());
        QVERIFY(!done.isCanceled());
        QCOMPARE(delivered, 7);
        // The context lives on the test thread, so delivery must happen here while the work ran
        // elsewhere.
        QCOMPARE(deliveryThread, QThread::currentThread());
        QVERIFY(workThread != QThread::currentThread());
    }

    void runDeliversEveryResultInFinishingOrder() {
        QThreadPool pool;
        // Two threads let the second job run while the first is held on its gate.
        pool.setMaxThreadCount(2);
        QObject context;
        BackgroundRunner runner(&pool, &context);
        Gate gate;
        QList<int> delivered;
        const auto record = [&delivered](int value) { delivered.append(value); };
        const QFuture<void> older = runner.run(gate.work(1), record);
        // Wait until job 1 is running so job 2 is certainly submitted after it.
        gate.started.acquire();
        const QFuture<void> newer = runner.run([] { return 2; }, record);
        QTRY_VERIFY(newer.isFinished());
        gate.released.release();
        QTRY_VERIFY(older.isFinished());
        // Plain run never drops a result for being older: 2 finishes first and is delivered first,
        // then 1 still arrives.
        QCOMPARE(delivered, (QList<int>{2, 1}));
    }

    // Both completion orders must give the same outcome.
    void anOlderLatestResultIsDroppedWhenANewerRequestWentOut_data() {
        QTest::addColumn<bool>("newerFinishesFirst");
        QTest::newRow("newer finishes first") << true;
        QTest::newRow("older finishes first") << false;
    }

    void anOlderLatestResultIsDroppedWhenANewerRequestWentOut() {
        QFETCH(bool, newerFinishesFirst);
        QThreadPool pool;
        pool.setMaxThreadCount(2);
        QObject context;
        BackgroundRunner runner(&pool, &context);
        Gate olderGate;
        Gate newerGate;
        QList<int> delivered;
        int dropped = 0;
        const auto record = [&delivered](int value) { delivered.append(value); };
        const auto drop = [&dropped] { ++dropped; };
        // runLatest takes a third callable that is invoked when the result is dropped.
        const QFuture<void> older = runner.runLatest(olderGate.work(1), record, drop);
        olderGate.started.acquire();
        const QFuture<void> newer = runner.runLatest(newerGate.work(2), record, drop);
        // Both jobs now run at once on the pool's two threads.
        newerGate.started.acquire();
        (newerFinishesFirst ? newerGate : olderGate).released.release();
        // The first released job must finish before the other is let go, which fixes the
        // completion order for this row.
        QTRY_VERIFY((newerFinishesFirst ? newer : older).isFinished());
        (newerFinishesFirst ? olderGate : newerGate).released.release();
        QTRY_VERIFY(older.isFinished() && newer.isFinished());
        QVERIFY(!older.isCanceled());
        // In either order only the newer value 2 is delivered and the older result goes to drop
        // exactly once, while the older future still ends normally rather than canceled.
        QCOMPARE(delivered, QList<int>{2});
        QCOMPARE(dropped, 1);
    }

    void supersedeDropsTheRequestUnderWay() {
        QThreadPool pool;
        QObject context;
        BackgroundRunner runner(&pool, &context);
        Gate gate;
        bool delivered = false;
        const QFuture<void> done = runner.runLatest(gate.work(1), [&delivered](int) { delivered = true; });
        gate.started.acquire();
        // The runLatest request is marked outdated while its work is still blocked, so its result
        // is dropped once released.
        runner.supersede();
        gate.released.release();
        QTRY_VERIFY(done.isFinished());
        QVERIFY(!delivered);
        // A request after it is delivered again.
        int value = 0;
        // After supersede, a fresh runLatest is the newest request and is delivered normally.
        const QFuture<void> next =
            runner.runLatest([] { return 3; }, [&value](int result) { value = result; });
        QTRY_VERIFY(next.isFinished());
        QCOMPARE(value, 3);
    }

    void nothingIsDeliveredOnceTheContextIsGone() {
        QThreadPool pool;
        // On the heap so it can be deleted while the work is still running.
        auto *context = new QObject;
        BackgroundRunner runner(&pool, context);
        Gate gate;
        bool delivered = false;
        const QFuture<void> done = runner.run(gate.work(1), [&delivered](int) { delivered = true; });
        gate.started.acquire();
        // Deleting the context cancels the future at once, before the work has even returned.
        delete context;
        QVERIFY(done.isCanceled());
        gate.released.release();
        // Let the job end and flush posted events, so a late delivery would show up as delivered
        // being true.
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
        // A canceled future still reaches finished.
        QVERIFY(done.isFinished());
    }

    void newestFirstPutsTheNewestRequestInFrontOfTheQueue() {
        QThreadPool pool;
        // One thread keeps jobs 1 and 2 queued behind the blocker.
        pool.setMaxThreadCount(1);
        QObject context;
        BackgroundRunner runner(&pool, &context, BackgroundRunner::Queueing::newestFirst);
        Gate gate;
        QMutex lock;
        QList<int> started;
        // started is appended on a pool thread, hence the mutex.
        const auto work = [&](int value) {
            return [&, value] {
                QMutexLocker locker(&lock);
                started.append(value);
                return value;
            };
        };
        const QFuture<void> blocker = runner.run(gate.work(0), [](int) {});
        gate.started.acquire();
        // Under runLatest this request is superseded by the next one, so only its start order is
        // checked.
        runner.runLatest(work(1), [](int) {});
        const QFuture<void> newest = runner.runLatest(work(2), [](int) {});
        gate.released.release();
        QTRY_VERIFY(blocker.isFinished() && newest.isFinished());
        // newest may finish before job 1 has run; waiting for the pool makes sure both appended
        // before started is read.
        pool.waitForDone();
        // Job 2, queued last, started before job 1.
        QCOMPARE(started, (QList<int>{2, 1}));
    }
};

QTEST_GUILESS_MAIN(BackgroundRunnerTest)
#include "BackgroundRunnerTest.moc"
