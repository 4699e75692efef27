#include "WindowCatalog.h"

#include "Platform/ProcessInfo.h"
#include "Platform/SystemSettings.h"
#include "Services/OutsideText.h"
#include "Services/WindowSwitchRule.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPromise>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
constexpr int refreshIntervalMs = 2500;

// Untitled windows of these owners are system furniture (panels, docks, desktop layers), not
// something to switch to.
bool isSilentOwner(const QString &owner) {
    static const QStringList owners{
        // the desktop shells this list began with
        QStringLiteral("Window Server"), QStringLiteral("WindowManager"), QStringLiteral("Dock"),
        QStringLiteral("Control Center"), QStringLiteral("Notification Center"), QStringLiteral("Spotlight"),
        QStringLiteral("SystemUIServer"), QStringLiteral("loginwindow"),
        // Linux panels, docks and desktops that some window managers list as normal windows
        QStringLiteral("Xfce4-panel"), QStringLiteral("Xfdesktop"), QStringLiteral("Plank"),
        QStringLiteral("Docky"), QStringLiteral("Cairo-dock"), QStringLiteral("Tint2"),
        QStringLiteral("Polybar"), QStringLiteral("Lxpanel"), QStringLiteral("Mate-panel"),
        QStringLiteral("Budgie-panel"), QStringLiteral("Gnome-shell"), QStringLiteral("plasmashell"),
        QStringLiteral("Nemo-desktop"), QStringLiteral("Conky")};
    return owners.contains(owner, Qt::CaseInsensitive);
}

bool bothWithin(QSizeF a, QSizeF b, double limit) {
    return std::abs(a.width() - b.width()) < limit && std::abs(a.height() - b.height()) < limit;
}

bool isZero(QSizeF size) {
    return size.width() == 0 && size.height() == 0;
}

// The app id the compositor knows this program's windows by.
QString selfAppId() {
    return QGuiApplication::desktopFileName();
}

// How often the active window is read back while the window manager acts on a request.
constexpr int activationPollMs = 15;
} // namespace

// A window switch in progress: the window asked for and the promise its caller holds.
struct WindowCatalog::PendingActivation {
    quint64 serial = 0; // answers for an older switch find another serial and are dropped
    OpenWindowItem item;
    quint32 requested = 0; // the item's window, or another of its application's when it had gone
    QDeadlineTimer deadline;
    bool checking = false; // a read of the activation facts is under way
    QPromise<WindowFocusResult> promise;
};

WindowCatalog::WindowCatalog(std::shared_ptr<WindowServer> server,
                             std::shared_ptr<AccessibilityProvider> accessibility, qint64 selfPID,
                             QObject *parent)
    : QObject(parent), server(std::move(server)), accessibility(std::move(accessibility)), selfPID(selfPID),
      background(&scanThreads, this), switching(&switchThread, this) {
    // Window scans get threads of their own, so they never queue behind long Git work.
    scanThreads.setMaxThreadCount(2);
    scanThreads.setThreadPriority(QThread::LowPriority);
    // One switch's steps at a time, in the order asked.
    switchThread.setMaxThreadCount(1);
    // Both grants are read now, so no page shows a missing grant that is there: the window list
    // is a quick X11 round trip; the accessibility switch is a D-Bus call, answered in the background.
    screenCaptureTrusted = this->server->canListWindows();
    readAccessibilityTrust(false);
    activationTimer.setInterval(activationPollMs);
    connect(&activationTimer, &QTimer::timeout, this, &WindowCatalog::checkActivation);
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(refreshIntervalMs);
    connect(&refreshTimer, &QTimer::timeout, this, [this] {
        const quint64 loop = refreshLoop;
        reload(true).then(this, [this, loop] { scheduleNextRefresh(loop); });
    });
}

// A switch still waiting ends cancelled with its promise.
WindowCatalog::~WindowCatalog() {
    // Scans talk to the display: none may start or still run once the catalog (and soon the
    // application with its display connection) is gone.
    for (QThreadPool *pool : {&scanThreads, &switchThread}) {
        pool->clear();
        pool->waitForDone();
    }
}

void WindowCatalog::setSearchText(const QString &text) {
    if (search == text) return;
    search = text;
    Q_EMIT searchTextChanged();
    Q_EMIT filteredWindowsChanged();
}

void WindowCatalog::clearLastFocusMessage() {
    // A switch still waiting for the window manager would otherwise speak up after the clear.
    endActivation();
    setFocusMessage(std::nullopt);
}

void WindowCatalog::endActivation() {
    activation.reset(); // its promise goes too, which cancels the caller's future
    activationTimer.stop();
}

QList<OpenWindowItem> WindowCatalog::filteredWindows() const {
    const QString query = search.trimmed().toLower();
    if (query.isEmpty()) return windowList;
    QList<OpenWindowItem> kept;
    for (const OpenWindowItem &item : windowList) {
        if (item.displayTitle().toLower().contains(query) || item.ownerName.toLower().contains(query) ||
            item.cgTitle.toLower().contains(query) || item.axTitle.toLower().contains(query))
            kept.append(item);
    }
    return kept;
}

void WindowCatalog::start() {
    const quint64 loop = ++refreshLoop;
    refreshTimer.stop();
    reload(false).then(this, [this, loop] { scheduleNextRefresh(loop); });
}

void WindowCatalog::stop() {
    ++refreshLoop;
    refreshTimer.stop();
}

void WindowCatalog::scheduleNextRefresh(quint64 loop) {
    if (loop == refreshLoop) refreshTimer.start();
}

QFuture<void> WindowCatalog::reload(bool quiet) {
    if (!quiet && ++pendingVisibleReloads == 1) Q_EMIT isLoadingChanged();
    const quint64 request = ++lastRequest;
    return background.run(
        [server = server, accessibility = accessibility, selfPID = selfPID, ownProgram = ownProgram] {
            return runReload(server, accessibility, selfPID, ownProgram);
        },
        [this, quiet, request](const ReloadOutcome &outcome) {
            apply(request, outcome);
            if (!quiet && --pendingVisibleReloads == 0) Q_EMIT isLoadingChanged();
        });
}

WindowCatalog::ReloadOutcome
WindowCatalog::runReload(const std::shared_ptr<WindowServer> &server,
                         const std::shared_ptr<AccessibilityProvider> &accessibility, qint64 selfPID,
                         const QString &ownProgram) {
    ReloadOutcome outcome;
    outcome.accessibilityTrusted = accessibility->isTrusted();
    std::optional<QList<ServerWindow>> serverWindows = server->onScreenWindows();
    if (serverWindows && !ownProgram.isEmpty())
        serverWindows->removeIf([&ownProgram](const ServerWindow &window) {
            return window.appId == ownProgram ||
                   (window.ownerPID && ProcessInfo::executableNames(*window.ownerPID).contains(ownProgram));
        });
    outcome.screenCaptureTrusted = serverWindows.has_value();
    outcome.scan = scanWindows(serverWindows, selfPID);
    if (outcome.accessibilityTrusted)
        outcome.scan.items = enrichTitlesWithAccessibility(outcome.scan.items, *accessibility);
    return outcome;
}

void WindowCatalog::apply(quint64 request, const ReloadOutcome &outcome) {
    // Scans may overlap (the loop, the toolbar, a summon, a grant): an older one that finishes
    // last must not put back windows that have gone.
    applyAccessibilityTrust(request, outcome.accessibilityTrusted);
    if (request < appliedScan) return;
    appliedScan = request;
    setScreenCaptureTrusted(outcome.screenCaptureTrusted);
    if (sawWindowNames != outcome.scan.sawNamed) {
        sawWindowNames = outcome.scan.sawNamed;
        Q_EMIT canReadCGWindowNamesChanged();
    }
    if (windowList != outcome.scan.items) {
        windowList = outcome.scan.items;
        Q_EMIT windowsChanged();
        Q_EMIT filteredWindowsChanged();
    }
}

WindowCatalog::ScanResult WindowCatalog::scanWindows(const std::optional<QList<ServerWindow>> &serverWindows,
                                                     qint64 selfPID) {
    ScanResult result;
    if (!serverWindows) return result;
    for (const ServerWindow &window : *serverWindows) {
        // X11 names the owner by its process, Wayland by its app id; this program's own windows stay out.
        const bool ownOwner = window.ownerPID ? *window.ownerPID == selfPID
                                              : !window.appId.isEmpty() && window.appId == selfAppId();
        if ((!window.ownerPID && window.appId.isEmpty()) || ownOwner || !window.layer || *window.layer != 0)
            continue;
        const QString ownerName = window.ownerName.isEmpty()
                                      ? QStringLiteral("未知应用")
                                      : OutsideText::bounded(window.ownerName, OutsideText::nameLimit);
        const QString title = OutsideText::bounded(window.title.value_or(QString()), OutsideText::lineLimit);
        // Counted before the size and alpha tests: a dropped window still proves titles are readable.
        if (!title.trimmed().isEmpty()) result.sawNamed = true;
        if (window.alpha && *window.alpha <= 0.05) continue;
        // A size the server does not reveal (Wayland) keeps the window.
        if (!window.bounds.isNull() && !(window.bounds.width() >= 80 && window.bounds.height() >= 60))
            continue;
        if (title.isEmpty() && isSilentOwner(ownerName)) continue;
        OpenWindowItem item;
        item.id = window.number;
        item.windowNumber = window.number;
        item.ownerPID = window.ownerPID.value_or(0);
        item.appId = window.appId;
        item.ownerName = ownerName;
        item.cgTitle = title;
        item.bounds = window.bounds;
        item.iconName = window.ownerIconName;
        result.items.append(item);
    }
    return result;
}

QList<OpenWindowItem> WindowCatalog::enrichTitlesWithAccessibility(QList<OpenWindowItem> items,
                                                                   AccessibilityProvider &accessibility) {
    struct Candidate {
        QString title;
        QSizeF size;
    };
    // Titled windows take no part in matching, so only applications with an untitled window are
    // asked; pids whose windows could not be read stay absent.
    QHash<qint32, QList<Candidate>> candidates;
    QSet<qint32> asked;
    for (const OpenWindowItem &item : std::as_const(items)) {
        if (!item.cgTitle.trimmed().isEmpty() || item.ownerPID <= 0 || asked.contains(item.ownerPID))
            continue;
        asked.insert(item.ownerPID);
        const std::optional<QList<AccessibleWindow>> windows = accessibility.windows(item.ownerPID);
        if (!windows) continue;
        QList<Candidate> &list = candidates[item.ownerPID];
        for (const AccessibleWindow &window : *windows) {
            if (!window.title.trimmed().isEmpty())
                list.append({OutsideText::bounded(window.title.trimmed(), OutsideText::lineLimit),
                             window.frame ? window.frame->size() : QSizeF()});
        }
    }
    for (OpenWindowItem &item : items) {
        if (!item.cgTitle.trimmed().isEmpty()) continue;
        const auto list = candidates.find(item.ownerPID);
        if (list == candidates.end() || list->isEmpty()) continue;
        int best = -1;
        int bestScore = -1;
        for (int i = 0; i < list->size(); ++i) {
            const QSizeF size = list->at(i).size;
            int score = std::max(0, 10 - i);
            if (!isZero(size) && !isZero(item.bounds.size())) {
                if (bothWithin(size, item.bounds.size(), 6))
                    score += 50;
                else if (bothWithin(size, item.bounds.size(), 40))
                    score += 20;
            }
            if (score > bestScore) {
                best = i;
                bestScore = score;
            }
        }
        if (bestScore > 9) {
            item.axTitle = list->at(best).title;
            list->removeAt(best); // no two windows take the same accessible window
        }
    }
    return items;
}

QFuture<WindowFocusResult> WindowCatalog::focus(const OpenWindowItem &item) {
    readAccessibilityTrust(false);
    endActivation(); // an older switch still waiting is cancelled: this one is what the user wants now
    activation = std::make_unique<PendingActivation>();
    const quint64 serial = activation->serial = ++lastActivation;
    activation->item = item;
    activation->promise.start();
    QFuture<WindowFocusResult> result = activation->promise.future();
    onSwitchThread([server = server, item] { return requestSwitch(*server, item); },
                   [this, serial](const SwitchRequest &request) { switchRequested(serial, request); });
    return result;
}

template <typename Work, typename Deliver> void WindowCatalog::onSwitchThread(Work work, Deliver deliver) {
    if (server->switchesOffMainThread())
        switching.run(std::move(work), std::move(deliver));
    else
        deliver(work());
}

WindowCatalog::SwitchRequest WindowCatalog::requestSwitch(WindowServer &server, const OpenWindowItem &item) {
    SwitchRequest request;
    request.canListWindows = server.canListWindows();
    const QList<RunningWindowOwner> owners = server.runningWindowOwners();
    const auto ownedByItem = [&](const RunningWindowOwner &owner) {
        return item.ownerPID > 0 ? owner.pid == item.ownerPID
                                 : !item.appId.isEmpty() && owner.appId == item.appId;
    };
    const auto topWindow = std::find_if(owners.begin(), owners.end(), ownedByItem);
    if (topWindow == owners.end()) return request;
    // An X window id names one window exactly: the chosen one comes forward while it exists,
    // else the front-most window of its application.
    const bool stillListed = std::any_of(owners.begin(), owners.end(), [&](const RunningWindowOwner &owner) {
        return ownedByItem(owner) && owner.windowId == item.windowNumber;
    });
    request.window = stillListed ? item.windowNumber : topWindow->windowId;
    server.activateWindow(*request.window);
    return request;
}

void WindowCatalog::switchRequested(quint64 serial, const SwitchRequest &request) {
    if (!activation || activation->serial != serial) return; // a newer switch or a clear came first
    setScreenCaptureTrusted(request.canListWindows);
    if (!request.window) {
        setFocusMessage(QStringLiteral("无法唤起：进程已退出"));
        finishActivation(WindowFocusResult::Outcome::failed, QStringLiteral("进程已退出"));
        return;
    }
    activation->requested = *request.window;
    activation->deadline.setRemainingTime(activationLimitMs);
    activationTimer.start();
}

// The window manager acts on the request in its own time; what it then reports (the active
// window, its dialogs, the stacking order) decides what the page is told.
void WindowCatalog::checkActivation() {
    if (!activation || activation->checking) return;
    activation->checking = true;
    const quint64 serial = activation->serial;
    onSwitchThread(
        [server = server, requested = activation->requested] { return server->activationFacts(requested); },
        [this, serial](const ActivationFacts &facts) { activationChecked(serial, facts); });
}

void WindowCatalog::activationChecked(quint64 serial, const ActivationFacts &facts) {
    if (!activation || activation->serial != serial) return;
    activation->checking = false;
    if (WindowSwitchRule::switched(activation->requested, facts)) {
        finishActivation(activation->requested == activation->item.windowNumber
                             ? WindowFocusResult::Outcome::raised
                             : WindowFocusResult::Outcome::activatedWithoutMatch);
    } else if (activation->deadline.hasExpired()) {
        finishActivation(WindowFocusResult::Outcome::refused);
    }
}

void WindowCatalog::finishActivation(WindowFocusResult::Outcome outcome, const QString &reason) {
    activationTimer.stop();
    const std::unique_ptr<PendingActivation> finished = std::move(activation);
    switch (outcome) {
    case WindowFocusResult::Outcome::raised:
        setFocusMessage(std::nullopt);
        break;
    case WindowFocusResult::Outcome::activatedWithoutMatch:
        setFocusMessage(QStringLiteral("已激活 ") + finished->item.ownerName +
                        QStringLiteral("，未能精确匹配到该窗口"));
        break;
    case WindowFocusResult::Outcome::refused:
        setFocusMessage(QStringLiteral("未能切换到 ") + finished->item.ownerName +
                        QStringLiteral(" 的窗口：窗口管理器没有激活它"));
        break;
    case WindowFocusResult::Outcome::failed:
        break;
    }
    finished->promise.addResult(WindowFocusResult{outcome, reason});
    finished->promise.finish();
}

bool WindowCatalog::isOwnWindow(quint32 number) const {
    const QList<RunningWindowOwner> owners = server->runningWindowOwners();
    return std::any_of(owners.begin(), owners.end(), [&](const RunningWindowOwner &owner) {
        return owner.windowId == number &&
               (owner.pid > 0 ? owner.pid == selfPID : !owner.appId.isEmpty() && owner.appId == selfAppId());
    });
}

void WindowCatalog::requestAccessibilityTrust() {
    readAccessibilityTrust(true).then(this, [this] { reload(false); });
}

void WindowCatalog::requestScreenCaptureTrust() {
    setScreenCaptureTrusted(server->canListWindows());
    reload(false);
}

QFuture<void> WindowCatalog::readAccessibilityTrust(bool ask) {
    const quint64 request = ++lastRequest;
    return background.run([accessibility = accessibility,
                           ask] { return ask ? accessibility->requestTrust() : accessibility->isTrusted(); },
                          [this, request](bool trusted) { applyAccessibilityTrust(request, trusted); });
}

void WindowCatalog::applyAccessibilityTrust(quint64 request, bool trusted) {
    if (request < appliedTrust) return;
    appliedTrust = request;
    if (accessibilityTrusted == trusted) return;
    accessibilityTrusted = trusted;
    Q_EMIT isAccessibilityTrustedChanged();
}

void WindowCatalog::openAccessibilitySettings() {
    SystemSettings::openAccessibility();
}

void WindowCatalog::openScreenRecordingSettings() {
    SystemSettings::openPrivacy();
}

bool WindowCatalog::canOpenAccessibilitySettings() {
    return SystemSettings::canOpenAccessibility();
}

bool WindowCatalog::canOpenScreenRecordingSettings() {
    return SystemSettings::canOpenPrivacy();
}

void WindowCatalog::setScreenCaptureTrusted(bool trusted) {
    if (screenCaptureTrusted == trusted) return;
    screenCaptureTrusted = trusted;
    Q_EMIT isScreenCaptureTrustedChanged();
}

void WindowCatalog::setFocusMessage(const std::optional<QString> &message) {
    if (focusMessage == message) return;
    focusMessage = message;
    Q_EMIT lastFocusMessageChanged();
}
