#pragma once

#include "Platform/IconSource.h"

#include <QColor>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>

// Icons for tests: each name set here is a square of its colour, any other name has none. Lookups
// may be held back like a slow disk, and are counted by name and by the thread they ran on.
class FakeIconSource : public IconSource {
  public:
    void setColour(const QString &iconName, const QColor &colour);
    // Lookups wait until released (at most five seconds, so a lookup on the main thread fails a
    // test rather than hanging it).
    void hold();
    void release();
    int lookups(const QString &iconName) const;
    int mainThreadLookups() const;

    QImage image(const QString &iconName, QSize size, qreal devicePixelRatio) override;

  private:
    mutable QMutex mutex;
    QWaitCondition released;
    bool holding = false;
    QHash<QString, QColor> colours;
    QHash<QString, int> counts;
    int onMainThread = 0;
};
