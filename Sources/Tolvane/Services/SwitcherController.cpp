#include "SwitcherController.h"

#include "Services/AppNotifications.h"
#include "Services/Log.h"

#include <QCoreApplication>
#include <QFuture>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace {
// One of this program's windows has the keyboard focus.
bool programIsActive() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::focusWindow();
}
} // namespace

SwitcherController::SwitcherController(HotKeyCenter &hotKeys, AppNotifications &notifications,
                                       QObject *parent)
    : QObject(parent), hotKeys(hotKeys), notifications(notifications) {
    // Another program took the focus: the summoned switcher is over; Tolvane stays as it is.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
            if (!focused && m_summoned && m_wasActiveSinceSummon) {
                qCInfo(lcTolvane) << "switcher: the focus left; the summon is over";
                m_summoned.reset();
            }
            if (focused && m_summoned) m_wasActiveSinceSummon = true;
        });
}

void SwitcherController::setSelectedIndex(int index) {
    if (selection == index) return;
    selection = index;
    Q_EMIT selectedIndexChanged();
}

QString SwitcherController::summonKeyText() const {
    return armed ? QStringLiteral("Alt+Space") : QStringLiteral("tolvane summon");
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

bool SwitcherController::dashboardHasFocus() const {
    // The window manager knows at once; Qt's own idea of the focus trails it by a moment on X11.
    if (catalog)
        if (const std::optional<quint32> active = catalog->activeWindow())
            return catalog->isOwnWindow(*active);
    return programIsActive();
}

bool SwitcherController::isShownAfterSummon() const {
    return m_summoned && dashboardHasFocus();
}

void SwitcherController::dismiss() {
    if (!m_summoned) return;
    const Summoned summoned = *std::exchange(m_summoned, std::nullopt);
    qCInfo(lcTolvane) << "switcher dismissed; the focus goes back to"
                      << (summoned.previousWasSelf ? QStringLiteral("the dashboard")
                          : summoned.previousWindow
                              ? QStringLiteral("window %1").arg(*summoned.previousWindow)
                              : QStringLiteral("whatever the desktop chooses"));
    if (summoned.previousWasSelf) {
        Q_EMIT notifications.halvexSwitcherDismissed();
        return;
    }
    Q_EMIT notifications.programStepsAside();
    if (catalog && summoned.previousWindow) catalog->activateWindowNumber(*summoned.previousWindow);
}

void SwitcherController::summon() {
    // The hot key again (or `tolvane summon`) while its switcher is shown: put it away.
    if (isShownAfterSummon()) {
        dismiss();
        return;
    }
    // Read before this program comes forward: afterwards the answer would be itself.
    Summoned summoned;
    summoned.previousWasSelf = dashboardHasFocus();
    if (!summoned.previousWasSelf && catalog) summoned.previousWindow = catalog->activeWindow();
    m_summoned = summoned;
    m_wasActiveSinceSummon = summoned.previousWasSelf;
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

// The first visible top-level window of this program comes to the front and takes the keyboard
// (a window that stepped aside is shown again by those who hear programComingForward).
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
    clampSelection(int(catalog->filteredWindows().size()));
    return activateIndex(selection);
}

bool SwitcherController::activateSlot(int n) {
    return activateIndex(n - 1);
}

bool SwitcherController::activateIndex(int index) {
    if (!catalog) return false;
    const QList<OpenWindowItem> windows = catalog->filteredWindows();
    if (index < 0 || index >= windows.size()) return false;
    setSelectedIndex(index);
    const bool fromSummon = m_summoned.has_value();
    QFuture<WindowFocusResult> focused = catalog->focus(windows.at(index));
    if (!fromSummon) return true;
    // Once the window manager has made the window active: the dashboard was only a way there. A
    // switch that did not happen leaves it where its message can be read.
    focused.then(this, [this](const WindowFocusResult &result) {
        if (result.outcome != WindowFocusResult::Outcome::raised &&
            result.outcome != WindowFocusResult::Outcome::activatedWithoutMatch)
            return;
        m_summoned.reset();
        Q_EMIT notifications.programStepsAside();
    });
    return true;
}

void SwitcherController::setArmed(bool value) {
    if (armed == value) return;
    armed = value;
    Q_EMIT isArmedChanged();
}
