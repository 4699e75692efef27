#pragma once

#include "Services/SessionProfile.h"
#include "Views/Kit/KeyedRows.h"
#include "Views/Pages/Windows/SwitcherKeyboardHook.h"

#include <QWidget>
#include <optional>

class AccessibilityBanner;
class AppNotifications;
class ActivitySpinner;
class AdaptiveGridScroll;
class EmptyStateView;
class IconLoader;
class MotionGate;
class QLabel;
class QStackedLayout;
class SwitcherController;
class SwitcherHintBar;
class TitlePermissionBanner;
class WindowListBanner;
class WindowCard;
class WindowCatalog;

// The windows page, the face of the window switcher: the catalog's filtered windows as cards in an
// adaptive grid, the switcher's selection marked and followed by scrolling, the first nine cards
// numbered for Ctrl+1–9. Above the grid: at most one permission banner, the last focus attempt's
// message and the key hints with the window count. While the page is on screen the switcher's
// keys are live.
class WindowsPane : public QWidget {
    Q_OBJECT
  public:
    enum class Content { loading, empty, grid };
    enum class Banner { none, accessibility, titles, noWindowList };

    // A summon posted to `notifications` is acknowledged once the fresh list is drawn; the cards'
    // icons come from `icons`; `session` decides the words of the banners. All must outlive the page.
    WindowsPane(WindowCatalog &catalog, SwitcherController &switcher, AppNotifications &notifications,
                MotionGate &gate, IconLoader &icons, const SessionProfile &session = {},
                QWidget *parent = nullptr);

    Content content() const { return m_content; }
    Banner banner() const;
    // The cards in list order.
    QList<WindowCard *> cards() const;
    bool isKeyHookRunning() const { return m_hook.isRunning(); }
    QString focusMessage() const;
    EmptyStateView *emptyState() const { return m_empty; }
    SwitcherHintBar *hintBar() const { return m_hints; }
    AdaptiveGridScroll *grid() const { return m_grid; }
    AccessibilityBanner *accessibilityBanner() const { return m_accessibilityBanner; }
    TitlePermissionBanner *titleBanner() const { return m_titleBanner; }
    WindowListBanner *windowListBanner() const { return m_windowListBanner; }

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void listChanged();
    void rebuildCards();
    void updateContent();
    void updateBanner();
    void updateFocusMessage();
    // Marks the selected card; with `scroll`, centres it.
    void followSelection(bool scroll);
    void rememberSelectedWindow();
    void keepSelectionInRange();

    WindowCatalog &m_catalog;
    SwitcherController &m_switcher;
    IconLoader &m_icons;
    SwitcherKeyboardHook m_hook;
    AccessibilityBanner *m_accessibilityBanner;
    TitlePermissionBanner *m_titleBanner;
    WindowListBanner *m_windowListBanner;
    QLabel *m_focusStrip;
    SwitcherHintBar *m_hints;
    QStackedLayout *m_stack;
    ActivitySpinner *m_spinner;
    EmptyStateView *m_empty;
    AdaptiveGridScroll *m_grid;
    KeyedRows<quint32, WindowCard> m_cards; // by window number
    Content m_content = Content::grid;
    int m_count = 0;
    // The window the selection is on, and the search the cards were built for.
    std::optional<quint32> m_selectedWindow;
    QString m_cardsSearch;
    bool m_rebuilding = false;
    bool m_summonPending = false;
};
