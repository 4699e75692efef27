#pragma once

#include "Views/LauncherGlassCard.h"

class DarkFadeScroll;
class LauncherCatalog;
class LauncherTileGrid;
class TextLabel;

// The glass card of the tiles: the header "动作磁贴" with the number of filtered actions, then the
// tile grid in a fading scroll, or "无匹配动作" when nothing matches. Clicks select or trigger
// through the catalog.
class LauncherTileArea : public LauncherGlassCard {
    Q_OBJECT
  public:
    explicit LauncherTileArea(LauncherCatalog &catalog, QWidget *parent = nullptr);
    LauncherTileGrid *grid() const { return m_grid; }
    QString countText() const;
    bool showsEmptyText() const;

  private:
    void refresh();

    LauncherCatalog &m_catalog;
    TextLabel *m_count;
    TextLabel *m_empty;
    DarkFadeScroll *m_scroll;
    LauncherTileGrid *m_grid;
};
