#include "WindowCatalog.h"

#include "Platform/AtSpiAccessibility.h"
#include "Platform/SystemSettings.h"
#include "Platform/X11WindowServer.h"

#include <QCoreApplication>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace {
constexpr int refreshIntervalMs = 2500;

// Window scans get threads of their own, so they never queue behind long Git work.
QThreadPool *scanPool() {
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool(QCoreApplication::instance());
        created->setMaxThreadCount(2);
        created->setThreadPriority(QThread::LowPriority);
        return created;
    }();
    return pool;
}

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

// How well an accessible window (title, frame) fits a wanted window (title, bounds).
int raiseScore(const QString &target, const QRectF &targetBounds, const QString &title,
               const std::optional<QRectF> &frame) {
    int score = 0;
    if (target.isEmpty())
        score = title.isEmpty() ? 10 : 0;
    else if (title == target)
        score = 100;
    else if (!title.isEmpty() &&
             (title.contains(target, Qt::CaseInsensitive) || target.contains(title, Qt::CaseInsensitive)))
        score = 40;
    if (frame) {
        if (bothWithin(frame->size(), targetBounds.size(), 6))
            score += 35;
        else if (bothWithin(frame->size(), targetBounds.size(), 40))
            score += 15;
    }
    return score;
}
} // namespace

WindowCatalog::WindowCatalog(QObject *parent)
    : WindowCatalog(std::make_shared<X11WindowServer>(), std::make_shared<AtSpiAccessibility>(),
                    QCoreApplication::applicationPid(), parent) {}

WindowCatalog::WindowCatalog(std::shared_ptr<WindowServer> server,
                             std::shared_ptr<AccessibilityProvider> accessibility, qint64 selfPID,
                             QObject *parent)
    : QObject(parent), server(std::move(server)), accessibility(std::move(accessibility)), selfPID(selfPID) {
    // The trust flags start false and are set by the first reload, so constructing the catalog
    // never waits for D-Bus on the main thread.
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(refreshIntervalMs);
    connect(&refreshTimer, &QTimer::timeout, this, [this] {
        const quint64 loop = refreshLoop;
        reload(true).then(this, [this, loop] { scheduleNextRefresh(loop); });
    });
}

WindowCatalog::~WindowCatalog() = default;

void WindowCatalog::setSearchText(const QString &text) {
    if (search == text) return;
    search = text;
    Q_EMIT searchTextChanged();
    Q_EMIT filteredWindowsChanged();
}

void WindowCatalog::clearLastFocusMessage() {
    setFocusMessage(std::nullopt);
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
    return QtConcurrent::run(scanPool(), &WindowCatalog::runReload, server, accessibility, selfPID)
        .then(this, [this, quiet](const ReloadOutcome &outcome) {
            apply(outcome);
            if (!quiet && --pendingVisibleReloads == 0) Q_EMIT isLoadingChanged();
        });
}

WindowCatalog::ReloadOutcome
WindowCatalog::runReload(const std::shared_ptr<WindowServer> &server,
                         const std::shared_ptr<AccessibilityProvider> &accessibility, qint64 selfPID) {
    ReloadOutcome outcome;
    outcome.accessibilityTrusted = accessibility->isTrusted();
    const std::optional<QList<ServerWindow>> serverWindows = server->onScreenWindows();
    outcome.screenCaptureTrusted = serverWindows.has_value();
    outcome.scan = scanWindows(serverWindows, selfPID);
    if (outcome.accessibilityTrusted)
        outcome.scan.items = enrichTitlesWithAccessibility(outcome.scan.items, *accessibility);
    return outcome;
}

void WindowCatalog::apply(const ReloadOutcome &outcome) {
    setAccessibilityTrusted(outcome.accessibilityTrusted);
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
        if (!window.ownerPID || !window.layer || *window.layer != 0 || *window.ownerPID == selfPID) continue;
        const QString ownerName = window.ownerName.isEmpty() ? QStringLiteral("未知应用") : window.ownerName;
        const QString title = window.title.value_or(QString());
        // Counted before the size and alpha tests: a dropped window still proves titles are readable.
        if (!title.trimmed().isEmpty()) result.sawNamed = true;
        if (window.alpha && *window.alpha <= 0.05) continue;
        if (!(window.bounds.width() >= 80 && window.bounds.height() >= 60)) continue;
        if (title.isEmpty() && isSilentOwner(ownerName)) continue;
        OpenWindowItem item;
        item.id = window.number;
        item.windowNumber = window.number;
        item.ownerPID = *window.ownerPID;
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
        if (!item.cgTitle.trimmed().isEmpty() || asked.contains(item.ownerPID)) continue;
        asked.insert(item.ownerPID);
        const std::optional<QList<AccessibleWindow>> windows = accessibility.windows(item.ownerPID);
        if (!windows) continue;
        QList<Candidate> &list = candidates[item.ownerPID];
        for (const AccessibleWindow &window : *windows) {
            if (!window.title.trimmed().isEmpty())
                list.append({window.title.trimmed(), window.frame ? window.frame->size() : QSizeF()});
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

WindowFocusResult WindowCatalog::focus(const OpenWindowItem &item) {
    refreshTrustFlags();
    const QList<RunningWindowOwner> owners = server->runningWindowOwners();
    const auto ownedByItem = [&](const RunningWindowOwner &owner) { return owner.pid == item.ownerPID; };
    const auto topWindow = std::find_if(owners.begin(), owners.end(), ownedByItem);
    if (topWindow == owners.end()) {
        setFocusMessage(QStringLiteral("无法唤起：进程已退出"));
        return {WindowFocusResult::Outcome::failed, QStringLiteral("进程已退出")};
    }
    // The application comes forward through the chosen window when it is still there, so the
    // switch is exact even without accessibility.
    const bool stillListed = std::any_of(owners.begin(), owners.end(), [&](const RunningWindowOwner &owner) {
        return ownedByItem(owner) && owner.windowId == item.windowNumber;
    });
    server->activateWindow(stillListed ? item.windowNumber : topWindow->windowId);

    if (!accessibilityTrusted) {
        setFocusMessage(QStringLiteral("已激活应用。授权「辅助功能」后可精确置顶到指定窗口。"));
        return {WindowFocusResult::Outcome::activatedWithoutAccessibility, {}};
    }
    if (raiseAXWindow(item)) {
        setFocusMessage(std::nullopt);
        return {WindowFocusResult::Outcome::raised, {}};
    }
    setFocusMessage(QStringLiteral("已激活 ") + item.ownerName + QStringLiteral("，未能精确匹配到该窗口"));
    return {WindowFocusResult::Outcome::activatedWithoutMatch, {}};
}

bool WindowCatalog::raiseAXWindow(const OpenWindowItem &item) {
    const std::optional<QList<AccessibleWindow>> windows = accessibility->windows(item.ownerPID);
    if (!windows || windows->isEmpty()) return false;
    const QString target = item.title();
    qsizetype best = -1;
    int bestScore = -1;
    for (qsizetype i = 0; i < windows->size(); ++i) {
        const AccessibleWindow &window = windows->at(i);
        const int score = raiseScore(target, item.bounds, window.title.trimmed(), window.frame);
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (bestScore < 20) return false;

    // Accessible windows carry no X window id: raise the application's window that fits the winner.
    const AccessibleWindow &winner = windows->at(best);
    quint32 chosen = item.windowNumber;
    int chosenScore = -1;
    for (const ServerWindow &window : server->onScreenWindows().value_or(QList<ServerWindow>())) {
        if (window.ownerPID != item.ownerPID) continue;
        const int score = raiseScore(winner.title.trimmed(), winner.frame.value_or(QRectF()),
                                     window.title.value_or(QString()).trimmed(), window.bounds);
        if (score > chosenScore) {
            chosen = window.number;
            chosenScore = score;
        }
    }
    server->activateWindow(chosen);
    return true;
}

void WindowCatalog::requestAccessibilityTrust() {
    setAccessibilityTrusted(accessibility->requestTrust());
    reload(false);
}

void WindowCatalog::requestScreenCaptureTrust() {
    setScreenCaptureTrusted(server->canListWindows());
    reload(false);
}

void WindowCatalog::openAccessibilitySettings() {
    SystemSettings::openAccessibility();
}

void WindowCatalog::openScreenRecordingSettings() {
    SystemSettings::openPrivacy();
}

void WindowCatalog::refreshTrustFlags() {
    setAccessibilityTrusted(accessibility->isTrusted());
    setScreenCaptureTrusted(server->canListWindows());
}

void WindowCatalog::setAccessibilityTrusted(bool trusted) {
    if (accessibilityTrusted == trusted) return;
    accessibilityTrusted = trusted;
    Q_EMIT isAccessibilityTrustedChanged();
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
