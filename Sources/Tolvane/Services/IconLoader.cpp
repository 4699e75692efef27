/*
 * Serves decoded icons from a cache keyed by name, size and pixel ratio. A miss starts one
 * background lookup per key, and the result is stored in the cache before iconReady tells the
 * widget to ask again.
 */
#include "IconLoader.h"

#include "Platform/IconSource.h"

namespace {
// The name goes last, after the two numbers; for example side 32 at ratio 2 for "foo" gives "32 2
// foo".
QString cacheKey(const QString &iconName, int side, qreal devicePixelRatio) {
    return QStringLiteral("%1 %2 %3").arg(side).arg(devicePixelRatio).arg(iconName);
}
} // namespace

IconLoader::IconLoader(std::shared_ptr<IconSource> source, QObject *parent)
    : QObject(parent), m_source(std::move(source)) {
    // One thread: the icon theme lookup is not safe from two at once.
    m_thread.setMaxThreadCount(1);
    m_thread.setThreadPriority(QThread::LowPriority);
}

IconLoader::~IconLoader() {
    // Lookups not yet started are dropped and the running one is waited for, so none runs on after
    // the loader is destroyed.
    m_thread.clear();
    m_thread.waitForDone();
}

std::optional<QPixmap> IconLoader::icon(const QString &iconName, int side, qreal devicePixelRatio) {
    const QString key = cacheKey(iconName, side, devicePixelRatio);
    if (const auto decoded = m_decoded.constFind(key); decoded != m_decoded.cend()) return *decoded;
    // A key already being looked up is not started again; the caller waits for the same iconReady.
    if (m_pending.contains(key)) return std::nullopt;
    m_pending.insert(key);
    m_background.run(
        [source = m_source, iconName, side, devicePixelRatio] {
            return source->image(iconName, QSize(side, side), devicePixelRatio);
        },
        [this, key, iconName, side](const QImage &image) {
            // An image the source could not give is cached as a null pixmap, so it is not looked
            // up again.
            m_pending.remove(key);
            m_decoded.insert(key, QPixmap::fromImage(image));
            Q_EMIT iconReady(iconName, side);
        });
    return std::nullopt;
}
