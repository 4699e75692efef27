#pragma once

#include "Services/HotKeyCenter.h"
#include "Services/WindowCatalog.h"

class AppNotifications;

#include <QObject>
#include <QPointer>

// The keyboard window switcher: its selection in the window catalog's filtered list, summoning by
// the global hot key, moving, and committing to a window. A summon remembers which window had the
// focus: while the switcher it brought up is shown, Escape or the hot key again dismisses it and
// gives the focus back there, and a switch made from it gets the dashboard out of the way (see
// AppNotifications::programStepsAside). Main thread only.
class SwitcherController : public QObject {
    Q_OBJECT
  public:
    // Summons through `hotKeys` and posts to `notifications`; both must outlive the switcher.
    SwitcherController(HotKeyCenter &hotKeys, AppNotifications &notifications, QObject *parent = nullptr);

    int selectedIndex() const { return selection; }
    void setSelectedIndex(int index);
    // True only while the hot key really is registered.
    bool isArmed() const { return armed; }
    // What summons the switcher, as hints and the shortcut list name it: "Alt+Space" only while it
    // is really bound, else the command the desktop can bind to a key.
    QString summonKeyText() const;
    // Why it is or is not: 0 when armed, else GlobalHotKey's failure statuses (pendingStatus while
    // the desktop has not answered).
    int hotKeyStatus() const { return hotKeys.status(); }
    WindowCatalog *windowCatalog() const { return catalog; }
    // Held weakly: the switcher works on without it, doing nothing.
    void setWindowCatalog(WindowCatalog *windowCatalog);

    // Registers Option+Space, whose presses summon the switcher.
    void installHotKey();
    // Unregisters it (the main view going away).
    void uninstallHotKey();
    // Brings this program forward with a cleared search, a fresh window list and the first window
    // selected, then posts halvexSummonSwitcher and halvexFocusWindowSearch. While the switcher a
    // summon brought up is still shown, it dismisses it instead.
    void summon();
    // Whether the switcher a summon brought up is on screen: the program is active and nothing
    // has ended it (a switch, leaving the windows page, another program taking the focus).
    bool isShownAfterSummon() const;
    // Hides the summoned switcher and gives the focus back to the window that had it before the
    // summon: another program's window (the dashboard steps aside), or the dashboard's own page
    // that was shown (halvexSwitcherDismissed).
    void dismiss();
    // The summoned switcher is over without a dismiss (the windows page was left).
    void endSummon() { m_summoned.reset(); }
    // Moves the selection by delta within count rows, wrapping around.
    void moveSelection(int delta, int count);
    void clampSelection(int count);
    // Focuses the selected window; false without a catalog or windows.
    bool activateSelected();
    // Focuses the n-th window (from 1) and selects it; false when there is none.
    bool activateSlot(int n);
    // Focuses the window at `index` of the filtered list and selects it; false when there is none.
    // After a summon, once the window manager has made it active, the dashboard steps aside.
    bool activateIndex(int index);

  Q_SIGNALS:
    void selectedIndexChanged();
    void isArmedChanged();

  private:
    struct Summoned {
        std::optional<quint32> previousWindow; // another program's window that had the focus
        bool previousWasSelf = false;          // the dashboard itself had it
    };

    void setArmed(bool value);
    void bringProgramForward();
    bool dashboardHasFocus() const;

    HotKeyCenter &hotKeys;
    AppNotifications &notifications;
    QPointer<WindowCatalog> catalog;
    int selection = 0;
    bool armed = false;
    std::optional<Summoned> m_summoned;
    // Focus leaving ends a summon only once the program has had it since.
    bool m_wasActiveSinceSummon = false;
};
