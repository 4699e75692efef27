/*
 * Shows the catalog's filtered actions as a tile grid inside a vertical fading scroll, under a
 * header with the match count. When the filter leaves nothing, the empty label takes the scroll's
 * place. Grid clicks go through the catalog: a select sets the selected id, and a trigger looks
 * the id up among all actions. refresh rebuilds the header and grid on changes of actions,
 * selection, category, search or flash id. revealSelection then scrolls the selected tile into
 * view.
 */
#include "LauncherTileArea.h"

#include "Services/LauncherCatalog.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Kit/TextLabel.h"
#include "Views/Pages/Launcher/LauncherTileCard.h"
#include "Views/Pages/Launcher/LauncherTileGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Extra pixels above and below the tile kept visible when revealing it.
constexpr int revealMargin = 10;
} // namespace

LauncherTileArea::LauncherTileArea(LauncherCatalog &catalog, QWidget *parent)
    : LauncherGlassCard(parent), m_catalog(catalog),
      m_count(
          new TextLabel(QString(), HalvexFont::system(10, HalvexFont::Bold), HalvexToken::textSecondary())),
      m_empty(
          new TextLabel(QStringLiteral("无匹配动作"), HalvexFont::system(11), HalvexToken::textTertiary())),
      m_scroll(new DarkFadeScroll(DarkFadeScroll::Axis::Vertical, 0.88, false, 22)),
      m_grid(new LauncherTileGrid) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget;
    header->setFixedHeight(40);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 0, 14, 0);
    headerRow->setSpacing(8);
    headerRow->addWidget(new TextLabel(QStringLiteral("动作磁贴"),
                                       HalvexFont::system(12, HalvexFont::Semibold),
                                       HalvexToken::textPrimary()));
    m_count->setBackground(HalvexToken::surface(), -1);
    m_count->setBadgeMetrics(6, 22);
    headerRow->addWidget(m_count);
    headerRow->addStretch(1);
    column->addWidget(header);

    m_empty->setContentsMargins(16, 16, 16, 16);
    m_empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_empty, 1);
    m_scroll->setContent(m_grid);
    column->addWidget(m_scroll, 1);

    connect(m_grid, &LauncherTileGrid::selectRequested, this,
            [this](const QString &id) { m_catalog.setSelectedID(id); });
    // Searches the full action list, not the filtered one, and triggers the first match; an
    // unknown id does nothing.
    connect(m_grid, &LauncherTileGrid::triggerRequested, this, [this](const QString &id) {
        for (const LauncherAction &action : m_catalog.actions())
            if (action.id == id) {
                m_catalog.trigger(action);
                return;
            }
    });
    // refresh is connected before revealSelection for the shared signals. Qt calls the slots in
    // that order, so the grid already has the new tiles when revealSelection looks one up.
    for (auto signal : {&LauncherCatalog::actionsChanged, &LauncherCatalog::selectedIDChanged,
                        &LauncherCatalog::categoryChanged, &LauncherCatalog::searchTextChanged,
                        &LauncherCatalog::triggerFlashIDChanged})
        connect(&m_catalog, signal, this, &LauncherTileArea::refresh);
    // The keyboard moves the selection; the list follows it, whatever the window's height.
    for (auto signal : {&LauncherCatalog::selectedIDChanged, &LauncherCatalog::categoryChanged,
                        &LauncherCatalog::searchTextChanged})
        connect(&m_catalog, signal, this, &LauncherTileArea::revealSelection);
    refresh();
}

void LauncherTileArea::revealSelection() {
    const std::optional<LauncherAction> selected = m_catalog.selected();
    const LauncherTileCard *tile = selected ? m_grid->tile(selected->id) : nullptr;
    // Skips the scroll when there is no selection, when the selected action has no tile in the
    // grid, or when the scroll is hidden because nothing matches.
    if (!tile || !m_scroll->isVisible()) return;
    // A little room around the tile so its glow shows too.
    m_scroll->reveal(tile->geometry().adjusted(0, -revealMargin, 0, revealMargin));
}

QString LauncherTileArea::countText() const {
    return m_count->text();
}

bool LauncherTileArea::showsEmptyText() const {
    return !m_empty->isHidden();
}

void LauncherTileArea::refresh() {
    // The empty label and the scroll always take opposite visibility, so exactly one of them
    // shows.
    const QList<LauncherAction> filtered = m_catalog.filtered();
    m_count->setText(QString::number(filtered.size()));
    m_empty->setHidden(!filtered.isEmpty());
    m_scroll->setHidden(filtered.isEmpty());
    const std::optional<LauncherAction> selected = m_catalog.selected();
    // The selected id is passed only when a selection exists, together with the id of the tile
    // whose trigger flashes.
    m_grid->setActions(filtered, selected ? std::optional(selected->id) : std::nullopt,
                       m_catalog.triggerFlashID());
}
