#pragma once

#include <QObject>

// The program's notification centre: one object, made at start-up and handed to those who post or
// observe, whose signals are the program-wide notifications. Posters emit them, observers connect to
// them; like the notifications they stand for, they carry no sender object. Main thread only.
class AppNotifications : public QObject {
    Q_OBJECT
  public:
    explicit AppNotifications(QObject *parent = nullptr) : QObject(parent) {}

  Q_SIGNALS:
    // The navigation shell switched pages; `active` tells the map page whether it is shown.
    void halvexPageVisibility(bool active);
    // The switcher was summoned: the shell shows the windows page and focuses its search.
    void halvexSummonSwitcher();
    // Right after a summon: the page toolbar focuses its search field.
    void halvexFocusWindowSearch();
    // Return in the toolbar's search field: the shell commits the switcher's selection.
    void halvexSwitcherSubmitSearch();
    // The program's window is about to be brought forward (a summon or a second start); a window
    // that stepped aside shows itself again.
    void programComingForward();
    // The dashboard was only the way to another window (a switch made from a summon, or the
    // summoned switcher dismissed): it gets out of the way (hidden; in the desktop layer it just
    // returns there) until the next summon or start.
    void programStepsAside();
    // The summoned switcher was dismissed while the dashboard itself had the focus before: the
    // shell shows the page that was shown then.
    void halvexSwitcherDismissed();
    // The desktop-layer or click-through preference was changed and stored.
    void desktopLayerSettingsChanged();
};
