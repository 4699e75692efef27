#pragma once

#include "Services/BackgroundRunner.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QThreadPool>
#include <memory>
#include <optional>

class IconSource;

// Application icons for the window cards and application tiles, looked up and decoded on a worker
// thread of the loader's own and kept, so the same icon is decoded once. A widget asks with
// icon(); until the icon is decoded it draws its placeholder and redraws on iconReady. Nothing is
// delivered once the loader is gone, and its thread has finished by then.
class IconLoader : public QObject {
    Q_OBJECT
  public:
    explicit IconLoader(std::shared_ptr<IconSource> source, QObject *parent = nullptr);
    ~IconLoader() override;

    // The icon `side` points square at `devicePixelRatio` when it is decoded (null when the
    // application has none to draw); otherwise nothing, and the lookup is under way.
    std::optional<QPixmap> icon(const QString &iconName, int side, qreal devicePixelRatio);

  Q_SIGNALS:
    // The icon of that name at that size is decoded: ask again.
    void iconReady(const QString &iconName, int side);

  private:
    std::shared_ptr<IconSource> m_source;
    // One entry per icon and size: a few hundred at most, the installed applications'.
    QHash<QString, QPixmap> m_decoded;
    QSet<QString> m_pending;
    QThreadPool m_thread;
    BackgroundRunner m_background{&m_thread, this};
};
