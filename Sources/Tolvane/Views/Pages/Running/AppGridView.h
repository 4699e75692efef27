#pragma once

#include "Services/CatalogApp.h"
#include "Views/Kit/KeyedRows.h"

#include <QWidget>

class ActivitySpinner;
class AdaptiveGridScroll;
class AppCatalog;
class AppTile;
class EmptyStateView;
class IconLoader;
class MotionGate;
class QStackedLayout;

// The applications page: the catalog's applications as a grid of icon tiles; a click opens the
// application. In running-only mode it lists the running ones (the catalog's segment plays no
// part). A spinner shows while the first list loads, a message when nothing is left to show.
class AppGridView : public QWidget {
    Q_OBJECT
  public:
    enum class State { scanning, empty, grid };

    // The tiles' icons come from `icons`, which must outlive the page.
    AppGridView(AppCatalog &catalog, MotionGate &gate, IconLoader &icons, bool runningOnly,
                QWidget *parent = nullptr);

    // What the page lists right now, in catalog order.
    QList<CatalogApp> items() const;
    static QList<CatalogApp> runningItems(const QList<CatalogApp> &apps, const QString &searchText);
    State state() const { return m_state; }
    // The tiles in grid order.
    QList<AppTile *> tiles() const;
    EmptyStateView *emptyState() const { return m_empty; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void redraw();

    AppCatalog &m_catalog;
    IconLoader &m_icons;
    bool m_runningOnly;
    State m_state = State::grid;
    QStackedLayout *m_stack;
    ActivitySpinner *m_spinner;
    EmptyStateView *m_empty;
    AdaptiveGridScroll *m_grid;
    KeyedRows<QString, AppTile> m_tiles; // by application id
    QStringList m_listedNames;           // what the log last reported
};
