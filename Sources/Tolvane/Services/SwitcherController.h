#pragma once

#include "Services/HotKeyCenter.h"
#include "Services/WindowCatalog.h"

class AppNotifications;

#include <QObject>
#include <QPointer>

// The keyboard window switcher: its selection in the window catalog's filtered list, summoning by
// the global hot key, moving, and committing to a window. Main thread only.
class SwitcherController : public QObject {
    Q_OBJECT
  public:
    // Summons through `hotKeys` and posts to `notifications`; both must outlive the switcher.
    SwitcherController(HotKeyCenter &hotKeys, AppNotifications &notifications, QObject *parent = nullptr);

    int selectedIndex() const { return selection; }
    void setSelectedIndex(int index);
    // True only while the hot key really is registered.
    bool isArmed() const { return armed; }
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
    // selected, then posts halvexSummonSwitcher and halvexFocusWindowSearch.
    void summon();
    // Moves the selection by delta within count rows, wrapping around.
    void moveSelection(int delta, int count);
    void clampSelection(int count);
    // Focuses the selected window; false without a catalog or windows.
    bool activateSelected();
    // Focuses the n-th window (from 1) and selects it; false when there is none.
    bool activateSlot(int n);

  Q_SIGNALS:
    void selectedIndexChanged();
    void isArmedChanged();

  private:
    void setArmed(bool value);
    void bringProgramForward();

    HotKeyCenter &hotKeys;
    AppNotifications &notifications;
    QPointer<WindowCatalog> catalog;
    int selection = 0;
    bool armed = false;
};
