/*
 * Lays out the launcher's tiles in two equal columns and paints the selected tile's glow behind
 * it. setActions reuses a card per action id from the keyed store, pushes each card's action,
 * selection and flash state, settles the store, and then places the cards through layoutTiles.
 * heightForWidth calls the same layoutTiles with apply false, so measuring and placing can never
 * disagree. Each card's signals are re-emitted with the action id it was created for.
 */
#include "LauncherTileGrid.h"

#include "Theme/GlowPainter.h"
#include "Theme/HalvexTheme.h"
#include "Views/Pages/Launcher/LauncherTileCard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int sidePadding = 12;
constexpr int bottomPadding = 24;
constexpr int spacing = 10;
constexpr qreal glowRadius = 10;
} // namespace

LauncherTileGrid::LauncherTileGrid(QWidget *parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LauncherTileGrid::setActions(const QList<LauncherAction> &actions,
                                  const std::optional<QString> &selectedID,
                                  const std::optional<QString> &flashID) {
    for (const LauncherAction &action : actions) {
        // A card already kept for this id is reused, so its hover state carries over; only an id
        // without a card gets a new card and new connections.
        LauncherTileCard *card = m_tiles.take(action.id);
        if (!card) {
            card = new LauncherTileCard(this);
            // The id is captured by value so each lambda emits the id of the action the card was
            // created for.
            const QString id = action.id;
            connect(card, &LauncherTileCard::selectRequested, this,
                    [this, id] { Q_EMIT selectRequested(id); });
            connect(card, &LauncherTileCard::triggerRequested, this,
                    [this, id] { Q_EMIT triggerRequested(id); });
            card->show();
        }
        card->setAction(action);
        // An empty optional never equals an id, so no tile is selected or flashing when none is
        // given.
        card->setSelected(selectedID == action.id);
        card->setFlashing(flashID == action.id);
        m_tiles.append(action.id, card);
    }
    m_tiles.settle();
    layoutTiles(width(), true);
    update();
    // The fading scroll sizes its document again on a layout request.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

int LauncherTileGrid::heightForWidth(int width) const {
    return layoutTiles(width, false);
}

int LauncherTileGrid::layoutTiles(int width, bool apply) const {
    // Each column gets half of what remains after both side paddings and the one gap, but never
    // less than 10; for example, width 480 gives (480 - 24 - 10) / 2 = 223.
    const int column = qMax(10, (width - 2 * sidePadding - spacing) / 2);
    const QList<LauncherTileCard *> &tiles = m_tiles.order();
    int y = 0;
    for (qsizetype index = 0; index < tiles.size(); index += 2) {
        // Tiles go in pairs, even index on the left and the next on the right, and the row takes
        // the taller height. An odd last tile sits alone in the left column.
        int rowHeight = tiles.at(index)->heightForWidth(column);
        if (index + 1 < tiles.size())
            rowHeight = qMax(rowHeight, tiles.at(index + 1)->heightForWidth(column));
        if (apply) {
            tiles.at(index)->setGeometry(sidePadding, y, column, rowHeight);
            if (index + 1 < tiles.size())
                tiles.at(index + 1)->setGeometry(sidePadding + column + spacing, y, column, rowHeight);
        }
        y += rowHeight + spacing;
    }
    // Drops the gap after the last row. With no tiles the height is just the bottom padding of 24.
    if (!tiles.isEmpty()) y -= spacing;
    return y + bottomPadding;
}

void LauncherTileGrid::resizeEvent(QResizeEvent *) {
    layoutTiles(width(), true);
}

void LauncherTileGrid::paintEvent(QPaintEvent *) {
    // The grid paints before its child cards, so this glow ends up behind the selected card. A
    // painter is opened only for a selected tile.
    for (const LauncherTileCard *card : m_tiles.order()) {
        if (!card->isSelected()) continue;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(card->geometry()), 12, 12);
        GlowPainter::glow(painter, shape, withOpacity(HalvexToken::signal(), 0.12), glowRadius);
    }
}
