#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/qtconcurrenttask.h>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Runs plain-value work on a thread pool and hands the result to the context object's thread (the
// main thread for the catalogs). Nothing is delivered once the context is gone: the watcher that
// carries the result is the context's child. Work must not touch the context; it gets values and
// returns a value.
//
// run() delivers every result. runLatest() starts a request that supersedes the earlier ones: a
// result arrives only while no newer runLatest() (nor supersede()) came after it; an older one is
// dropped. The returned future finishes once the result was delivered or dropped, and is cancelled
// when the context went away first.
class BackgroundRunner {
  public:
    enum class Queueing {
        inOrder,    // every task at the pool's default priority, first come first served
        newestFirst // runLatest() tasks go in front of the queue, the newest first
    };

    BackgroundRunner(QThreadPool *pool, QObject *context, Queueing queueing = Queueing::inOrder)
        : m_pool(pool), m_context(context), m_queueing(queueing) {}
    BackgroundRunner(const BackgroundRunner &) = delete;
    BackgroundRunner &operator=(const BackgroundRunner &) = delete;

    template <typename Work, typename Deliver> QFuture<void> run(Work work, Deliver deliver) {
        return start(std::move(work), std::move(deliver), &nothing, std::nullopt, 0);
    }

    // `dropped` runs on the context's thread in place of `deliver` when the result came too late.
    template <typename Work, typename Deliver, typename Dropped = void (*)()>
    QFuture<void> runLatest(Work work, Deliver deliver, Dropped dropped = &nothing) {
        const quint64 generation = ++*m_generation;
        const int priority = m_queueing == Queueing::newestFirst
                                 ? int(qMin<quint64>(generation, quint64(std::numeric_limits<int>::max())))
                                 : 0;
        return start(std::move(work), std::move(deliver), std::move(dropped), generation, priority);
    }

    // Drops the results of every runLatest() still under way.
    void supersede() { ++*m_generation; }

  private:
    static void nothing() {}

    template <typename Work, typename Deliver, typename Dropped>
    QFuture<void> start(Work work, Deliver deliver, Dropped dropped, std::optional<quint64> generation,
                        int priority) {
        using Result = std::invoke_result_t<Work>;
        static_assert(!std::is_void_v<Result>, "background work returns the value it delivers");
        auto *watcher = new QFutureWatcher<Result>(m_context);
        // Held by the delivering connection only: when the context deletes the watcher first, the
        // promise goes with it and cancels the future.
        auto done = std::make_shared<QPromise<void>>();
        done->start();
        QFuture<void> future = done->future();
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                         [watcher, deliver = std::move(deliver), dropped = std::move(dropped), done,
                          latest = m_generation, generation]() mutable {
                             if (!generation || *generation == *latest)
                                 deliver(watcher->result());
                             else
                                 dropped();
                             done->finish();
                             watcher->deleteLater();
                         });
        watcher->setFuture(
            QtConcurrent::task(std::move(work)).onThreadPool(*m_pool).withPriority(priority).spawn());
        return future;
    }

    QThreadPool *m_pool;
    QObject *m_context;
    Queueing m_queueing;
    // Shared with the deliveries, which may outlive the runner while the context lives on.
    std::shared_ptr<quint64> m_generation = std::make_shared<quint64>(0);
};
