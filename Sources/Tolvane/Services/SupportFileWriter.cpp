/*
 * Queues jobs by key in a hash, with a separate list holding their order, and runs them on a
 * one-thread pool through a single drain task. m_draining keeps that task from being started
 * twice.
 */
#include "SupportFileWriter.h"

SupportFileWriter::SupportFileWriter(QObject *context) : m_context(context) {
    m_thread.setMaxThreadCount(1);
}

SupportFileWriter::~SupportFileWriter() {
    waitForWrites();
}

void SupportFileWriter::write(const QString &fileName, std::function<void()> job) {
    enqueue(fileName, {std::move(job), {}});
}

void SupportFileWriter::whenWritten(std::function<void()> done) {
    // A barrier under a key of its own goes to the end of the queue and is never replaced.
    const QString key = QStringLiteral("\n%1").arg(++m_barriers);
    enqueue(key, {{}, std::move(done)});
}

void SupportFileWriter::waitForWrites() {
    m_thread.waitForDone();
}

void SupportFileWriter::enqueue(const QString &key, Pending pending) {
    QMutexLocker locker(&m_mutex);
    auto existing = m_pending.find(key);
    if (existing == m_pending.end()) {
        m_order.append(key);
        m_pending.insert(key, std::move(pending));
    } else {
        // A replaced write keeps its place in the order; only the job is swapped.
        existing->job = std::move(pending.job);
    }
    if (m_draining) return;
    m_draining = true;
    m_thread.start([this] { drain(); });
}

void SupportFileWriter::drain() {
    for (;;) {
        Pending next;
        {
            QMutexLocker locker(&m_mutex);
            if (m_order.isEmpty()) {
                m_draining = false;
                return;
            }
            next = m_pending.take(m_order.takeFirst());
        }
        // The job runs outside the lock, so new writes can be queued while it works.
        if (next.job) next.job();
        // done is queued to the context's thread, and only after every job ahead of it in the
        // queue has run.
        if (next.done) QMetaObject::invokeMethod(m_context, std::move(next.done), Qt::QueuedConnection);
    }
}
