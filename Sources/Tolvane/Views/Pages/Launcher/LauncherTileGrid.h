#pragma once

#include "Services/LauncherAction.h"
#include "Views/Kit/KeyedRows.h"

#include <QWidget>
#include <optional>

class LauncherTileCard;

// The tiles of the filtered actions in two equal columns, 10 apart in both directions, padded 12
// sideways and 24 at the bottom; a row is as tall as its taller tile. The selected tile's glow
// is drawn here, behind it. Tiles are kept per action id, so hover state survives an update.
class LauncherTileGrid : public QWidget {
    Q_OBJECT
  public:
    explicit LauncherTileGrid(QWidget *parent = nullptr);
    void setActions(const QList<LauncherAction> &actions, const std::optional<QString> &selectedID,
                    const std::optional<QString> &flashID);
    const QList<LauncherTileCard *> &tiles() const { return m_tiles.order(); }
    LauncherTileCard *tile(const QString &id) const { return m_tiles.value(id); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {480, heightForWidth(480)}; }

  Q_SIGNALS:
    void selectRequested(const QString &id);
    void triggerRequested(const QString &id);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    // Places the tiles for `width` and returns the height they need.
    int layoutTiles(int width, bool apply) const;

    KeyedRows<QString, LauncherTileCard> m_tiles;
};
