/*
 * Every lookup takes one mutex, is counted by name and by main-thread use, and may wait while
 * held. It then yields a square of the name's colour, or a null image for an unset name.
 */
#include "FakeIconSource.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

void FakeIconSource::setColour(const QString &iconName, const QColor &colour) {
    QMutexLocker lock(&mutex);
    colours.insert(iconName, colour);
}

void FakeIconSource::hold() {
    QMutexLocker lock(&mutex);
    holding = true;
}

void FakeIconSource::release() {
    QMutexLocker lock(&mutex);
    holding = false;
    released.wakeAll();
}

int FakeIconSource::lookups(const QString &iconName) const {
    QMutexLocker lock(&mutex);
    return counts.value(iconName);
}

int FakeIconSource::mainThreadLookups() const {
    QMutexLocker lock(&mutex);
    return onMainThread;
}

QImage FakeIconSource::image(const QString &iconName, QSize size, qreal devicePixelRatio) {
    QMutexLocker lock(&mutex);
    // Counting happens before the hold, so lookups still waiting are already counted.
    ++counts[iconName];
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++onMainThread;
    const QDeadlineTimer limit(5000);
    // The deadline is fixed once, so the whole wait lasts at most five seconds even across
    // spurious wakes; wait returns false at the deadline.
    while (holding && released.wait(&mutex, limit)) {
    }
    const auto colour = colours.constFind(iconName);
    if (colour == colours.cend()) return {};
    // Pixel size is the logical size times the ratio: 16×16 at ratio 2 gives a 32×32 image marked
    // with ratio 2.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(*colour);
    return image;
}
