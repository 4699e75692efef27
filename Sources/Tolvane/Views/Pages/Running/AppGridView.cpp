/*
 * Keeps a stacked layout whose pages are added in the order of State, so the enum's value is the
 * page index. Each catalog signal about apps, loading, search text or segment calls redraw. redraw
 * rebuilds the tile list in the order of items(), reusing one tile per application id, and then
 * picks the page.
 */
#include "AppGridView.h"

#include "Services/AppCatalog.h"
#include "Services/Log.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/ActivitySpinner.h"
#include "Views/Kit/AdaptiveGridScroll.h"
#include "Views/Kit/EmptyStateView.h"
#include "Views/Pages/Running/AppTile.h"

#include <QPainter>
#include <QStackedLayout>

AppGridView::AppGridView(AppCatalog &catalog, MotionGate &gate, IconLoader &icons, bool runningOnly,
                         QWidget *parent)
    : QWidget(parent), m_catalog(catalog), m_icons(icons), m_runningOnly(runningOnly),
      m_stack(new QStackedLayout(this)),
      m_spinner(new ActivitySpinner(gate, QStringLiteral("正在扫描应用…"), HalvexToken::iceCyan(), this)),
      m_empty(new EmptyStateView(QStringLiteral("magnifyingglass"), this)),
      m_grid(new AdaptiveGridScroll(96, 120, 12, 20, 0, this)) {
    m_stack->addWidget(m_spinner);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_grid);
    m_empty->setTexts(runningOnly ? QStringLiteral("当前没有运行中的应用") : QStringLiteral("没有匹配的应用"),
                      QStringLiteral("试试清空搜索或切换分段"));
    for (auto signal : {&AppCatalog::appsChanged, &AppCatalog::isLoadingChanged,
                        &AppCatalog::searchTextChanged, &AppCatalog::segmentChanged})
        connect(&m_catalog, signal, this, &AppGridView::redraw);
    redraw();
}

QList<CatalogApp> AppGridView::runningItems(const QList<CatalogApp> &apps, const QString &searchText) {
    // The query is trimmed and lower-cased before matching, and an empty query keeps every running
    // app.
    const QString query = searchText.trimmed().toLower();
    QList<CatalogApp> items;
    for (const CatalogApp &app : apps)
        if (app.isRunning && (query.isEmpty() || app.matchesQuery(query))) items.append(app);
    return items;
}

QList<CatalogApp> AppGridView::items() const {
    return m_runningOnly ? runningItems(m_catalog.apps(), m_catalog.searchText()) : m_catalog.filteredApps();
}

QList<AppTile *> AppGridView::tiles() const {
    QList<AppTile *> tiles;
    for (QWidget *cell : m_grid->cells())
        tiles.append(static_cast<AppTile *>(cell));
    return tiles;
}

void AppGridView::redraw() {
    const QList<CatalogApp> shown = items();
    QStringList names;
    for (const CatalogApp &app : shown) {
        // take removes an existing tile for this id so that append re-adds it in the new order. A
        // reused tile only receives the new data.
        AppTile *tile = m_tiles.take(app.id);
        if (tile) {
            tile->setApp(app);
        } else {
            tile = new AppTile(app, m_icons);
            // The click reads tile->app() when it happens, so it launches whatever data setApp
            // last gave the tile.
            connect(tile, &QAbstractButton::clicked, this, [this, tile] { m_catalog.launch(tile->app()); });
        }
        m_tiles.append(app.id, tile);
        names.append(app.name);
    }
    m_tiles.settle();
    m_grid->setCells(m_tiles.widgets());

    // The spinner shows only while loading with no apps at all. A reload over an existing list
    // keeps the grid or the empty message.
    if (m_catalog.isLoading() && m_catalog.apps().isEmpty())
        m_state = State::scanning;
    else
        m_state = shown.isEmpty() ? State::empty : State::grid;
    m_stack->setCurrentIndex(int(m_state));
    // One line whenever the running page's list changes: handy to see what Tolvane counts as running.
    if (m_runningOnly && !m_catalog.isLoading() && names != m_listedNames) {
        m_listedNames = names;
        qCInfo(lcTolvane).noquote() << "running page:" << names.size()
                                    << "apps:" << names.join(QStringLiteral(", "));
    }
}

void AppGridView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvexTheme::contentBackground());
}
