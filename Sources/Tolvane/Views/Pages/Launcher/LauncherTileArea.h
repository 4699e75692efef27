#pragma once

#include "Views/Pages/Launcher/LauncherGlassCard.h"

class DarkFadeScroll;
class LauncherCatalog;
class LauncherTileGrid;
class MotionGate;
class TextLabel;

// The glass card of the tiles: the header "动作磁贴" with the number of filtered actions, then the
// tile grid in a fading scroll, or "无匹配动作" when nothing matches. Clicks select or trigger
// through the catalog. The selected tile is scrolled into view whenever the selection or the
// filter changes.
class LauncherTileArea : public LauncherGlassCard {
    Q_OBJECT
  public:
    LauncherTileArea(LauncherCatalog &catalog, MotionGate &gate, QWidget *parent = nullptr);
    LauncherTileGrid *grid() const { return m_grid; }
    DarkFadeScroll *scroll() const { return m_scroll; }
    QString countText() const;
    bool showsEmptyText() const;

  private:
    void refresh();
    void revealSelection();

    LauncherCatalog &m_catalog;
    TextLabel *m_count;
    TextLabel *m_empty;
    DarkFadeScroll *m_scroll;
    LauncherTileGrid *m_grid;
};
