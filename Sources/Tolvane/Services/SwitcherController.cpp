#include "SwitcherController.h"

#include "Services/AppNotifications.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

SwitcherController::SwitcherController(HotKeyCenter &hotKeys, AppNotifications &notifications,
                                       QObject *parent)
    : QObject(parent), hotKeys(hotKeys), notifications(notifications) {}

void SwitcherController::setSelectedIndex(int index) {
    if (selection == index) return;
    selection = index;
    Q_EMIT selectedIndexChanged();
}

void SwitcherController::setWindowCatalog(WindowCatalog *windowCatalog) {
    catalog = windowCatalog;
}

void SwitcherController::installHotKey() {
    QPointer<SwitcherController> self(this);
    // Armed only when the key really is ours: a key held by the window manager never fires, and
    // the settings page must not claim otherwise.
    setArmed(hotKeys.registerOptionSpace(
        [self] {
            if (self) self->summon();
        },
        [self](bool ours) {
            if (!self) return;
            // Announced even when still unarmed: the reason the settings show has changed.
            self->armed = ours;
            Q_EMIT self->isArmedChanged();
        }));
}

void SwitcherController::uninstallHotKey() {
    hotKeys.unregister();
    setArmed(false);
}

void SwitcherController::summon() {
    bringProgramForward();
    if (catalog) catalog->setSearchText(QString());
    setSelectedIndex(0);
    const auto finish = [this] {
        setSelectedIndex(0);
        Q_EMIT notifications.halvexSummonSwitcher();
        Q_EMIT notifications.halvexFocusWindowSearch();
    };
    if (catalog)
        catalog->reload(false).then(this, finish).onCanceled(this, finish);
    else
        finish();
}

// The first visible top-level window of this program comes to the front and takes the keyboard.
void SwitcherController::bringProgramForward() {
    Q_EMIT notifications.programComingForward();
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || (window->type() != Qt::Window && window->type() != Qt::Dialog)) continue;
        if (window->windowStates() & Qt::WindowMinimized) window->showNormal();
        window->raise();
        window->requestActivate();
        return;
    }
}

void SwitcherController::moveSelection(int delta, int count) {
    if (count < 1) return;
    setSelectedIndex(((selection + delta) % count + count) % count);
}

void SwitcherController::clampSelection(int count) {
    setSelectedIndex(count < 1 ? 0 : std::min(count - 1, std::max(0, selection)));
}

bool SwitcherController::activateSelected() {
    if (!catalog) return false;
    const QList<OpenWindowItem> windows = catalog->filteredWindows();
    clampSelection(int(windows.size()));
    if (windows.isEmpty()) return false;
    catalog->focus(windows.at(selection));
    return true;
}

bool SwitcherController::activateSlot(int n) {
    if (!catalog) return false;
    const QList<OpenWindowItem> windows = catalog->filteredWindows();
    const int index = n - 1;
    if (index < 0 || index >= windows.size()) return false;
    setSelectedIndex(index);
    catalog->focus(windows.at(index));
    return true;
}

void SwitcherController::setArmed(bool value) {
    if (armed == value) return;
    armed = value;
    Q_EMIT isArmedChanged();
}
