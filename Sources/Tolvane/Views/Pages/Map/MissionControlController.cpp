/*
 * Drives the map page. It keeps the panel, layer, toast and keyboard-highlight state the page
 * shows, forwards catalog changes to the bridge as point lists and camera commands, and turns map
 * clicks, hovers and keys back into catalog calls. Every change to a shown value emits changed().
 * Point lists go to the bridge at once when the map page is ready, otherwise after poiPushDelay,
 * and sendStateToMap replays the whole state on each ready. appear() must run before map clicks
 * and hovers reach the controller, and its first call starts the staged entrance.
 */
#include "MissionControlController.h"

#include "Services/AttentionWords.h"

#include "Platform/Workspace.h"
#include "Services/GitProjectCatalog.h"
#include "Services/MapLibreBridge.h"
#include "Services/ProgramSettings.h"
#include "Services/StartupTrace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace {
// A remote counts only when it is set and non-empty.
bool hasRemote(const GitProject &project) {
    return project.remoteURL && !project.remoteURL->isEmpty();
}

// The position of the project with this id; absent when there is no id or no project matches.
std::optional<qsizetype> indexOf(const QList<GitProject> &list, const std::optional<QString> &id) {
    if (!id) return std::nullopt;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == *id) return i;
    return std::nullopt;
}

std::optional<QString> firstID(const QList<GitProject> &list) {
    if (list.isEmpty()) return std::nullopt;
    return list.first().id;
}

// The folded panels are part of the layout the user leaves behind.
void storePanel(SupportFileWriter &writer, const char *key, bool expanded) {
    // Writes the single key and its value through the controller's settings writer.
    ProgramSettings::store(writer, {{QString::fromLatin1(key), expanded}});
}
bool storedPanel(const char *key) {
    // A key that was never stored reads as true, so both panels start expanded.
    return ProgramSettings::open()->value(QString::fromLatin1(key), true).toBool();
}
} // namespace

MissionControlController::MissionControlController(GitProjectCatalog &git, MapLibreBridge &bridge,
                                                   Workspace *workspace, DelayScheduler &scheduler,
                                                   QObject *parent)
    : QObject(parent), m_git(git), m_bridge(bridge), m_workspace(workspace), m_scheduler(scheduler),
      m_keyMonitor({.onCommandK = [this] { commandK(); },
                    .onArrow = [this](int step) { moveKeyboardHighlight(step); },
                    .onEnter = [this] { activateKeyboardHighlight(); },
                    .onEscape = [this] { escape(); }}),
      m_filteredProjects(git.filteredProjects()), m_projectsExpanded(storedPanel(projectsExpandedKey)),
      m_activityExpanded(storedPanel(activityExpandedKey)) {
    // Queued: the bridge finishes its own ready handling (the forced resend) first.
    connect(
        &m_bridge, &MapLibreBridge::isReadyChanged, this,
        [this](bool ready) {
            // A lost page gets nothing here; the full state is replayed on the next ready.
            if (!ready) return;
            StartupTrace::mark("map page ready");
            sendStateToMap();
        },
        Qt::QueuedConnection);
    // Project, filter and search changes all pass through one check that compares the filtered
    // list before sending anything.
    connect(&m_git, &GitProjectCatalog::projectsChanged, this,
            &MissionControlController::filteredProjectsMaybeChanged);
    connect(&m_git, &GitProjectCatalog::poiFilterChanged, this,
            &MissionControlController::filteredProjectsMaybeChanged);
    connect(&m_git, &GitProjectCatalog::searchTextChanged, this, [this] {
        filteredProjectsMaybeChanged();
        applySearchHint(m_git.searchText());
    });
    connect(&m_git, &GitProjectCatalog::selectedIDChanged, this, &MissionControlController::selectionChanged);
    // A reason silenced or restored changes the points' looks and, with the "待处理" filter, the list.
    connect(&m_git, &GitProjectCatalog::silencesChanged, this, [this] {
        // Silences change how points look even when the filtered ids stay the same, so this sends
        // without the equality check in filteredProjectsMaybeChanged.
        m_filteredProjects = m_git.filteredProjects();
        sendPOIsNow(m_filteredProjects);
        Q_EMIT changed();
    });
    // A hand-edited placement file with a bad entry: the user hears which one, the rest still apply.
    connect(&m_git, &GitProjectCatalog::placementProblemsFound, this,
            &MissionControlController::showFileProblems);
    // The same for a settings file with a line that does not parse (it is then never written).
    if (const QStringList problems = ProgramSettings::problems(); !problems.isEmpty())
        showFileProblems(problems);
    // Catalog facts the page shows (loading, feed, detail loading) redraw it too.
    for (auto signal : {&GitProjectCatalog::isLoadingChanged, &GitProjectCatalog::activityFeedChanged,
                        &GitProjectCatalog::detailGitLoadingIDChanged, &GitProjectCatalog::isFetchingChanged})
        connect(&m_git, signal, this, &MissionControlController::changed);
}

void MissionControlController::showFileProblems(const QStringList &problems) {
    // Only the first problem is shown: three problems show the first plus a note of 2 more.
    const QString more =
        problems.size() > 1 ? QStringLiteral("（另有 %1 项，见日志）").arg(problems.size() - 1) : QString();
    showToast(problems.constFirst() + more, fileProblemToastDuration);
}

// Shared setter for the boolean state; changed() is emitted only on a real change.
void MissionControlController::setFlag(bool &flag, bool value) {
    if (flag == value) return;
    flag = value;
    Q_EMIT changed();
}

void MissionControlController::setProjectsExpanded(bool expanded) {
    // The early return keeps an unchanged value from being written to the settings again.
    if (expanded == m_projectsExpanded) return;
    setFlag(m_projectsExpanded, expanded);
    storePanel(m_settingsWriter, projectsExpandedKey, expanded);
}
void MissionControlController::setActivityExpanded(bool expanded) {
    if (expanded == m_activityExpanded) return;
    setFlag(m_activityExpanded, expanded);
    storePanel(m_settingsWriter, activityExpandedKey, expanded);
}
// Layer switches are not stored; within this controller they reach the bridge only through
// sendStateToMap.
void MissionControlController::setDarkBasemap(bool on) {
    setFlag(m_darkBasemap, on);
}
void MissionControlController::setBuildingsOn(bool on) {
    setFlag(m_buildingsOn, on);
}
void MissionControlController::setArcsOn(bool on) {
    setFlag(m_arcsOn, on);
}
void MissionControlController::setWindOn(bool on) {
    setFlag(m_windOn, on);
}

void MissionControlController::setListHoverID(const std::optional<QString> &id) {
    // Map hovers arrive here through wireBridge too, so the list and the map share one highlight.
    if (m_listHoverID == id) return;
    m_listHoverID = id;
    Q_EMIT changed();
}

void MissionControlController::appear() {
    wireBridge();
    // When the page is already ready, the current list is queued to go out after the push delay.
    if (m_bridge.isReady()) pushPOIsDebounced(m_git.filteredProjects());
    runColdStartEntranceIfNeeded();
}

void MissionControlController::wireBridge() {
    // The bridge callbacks are installed once, however often appear() runs.
    if (m_bridgeWired) return;
    m_bridgeWired = true;
    m_bridge.setOnSelect([this](const QString &id) { selectFromMap(id); });
    m_bridge.setOnBlank([this] { clearSelection(); });
    m_bridge.setOnHover([this](const std::optional<QString> &id) { setListHoverID(id); });
}

void MissionControlController::setPageActive(bool active) {
    // No change check here, because sendSuspension itself skips a value already sent.
    m_pageActive = active;
    sendSuspension();
}

void MissionControlController::setWindowSeen(bool seen) {
    if (seen == m_windowSeen) return;
    m_windowSeen = seen;
    sendSuspension();
}

void MissionControlController::setReducedMotion(bool reduced) {
    if (reduced == m_reducedMotion) return;
    m_reducedMotion = reduced;
    m_bridge.setReducedMotion(reduced);
}

void MissionControlController::setCameraPadding(const QMargins &covered) {
    if (covered == m_cameraPadding) return;
    m_cameraPadding = covered;
    m_bridge.setCameraPadding(covered);
}

void MissionControlController::sendSuspension() {
    // Suspended unless the page is active and the window seen; an active page in a hidden window
    // is suspended.
    const bool suspended = !(m_pageActive && m_windowSeen);
    // Only a value that differs from the last one sent goes to the bridge.
    if (m_sentSuspended == suspended) return;
    m_sentSuspended = suspended;
    m_bridge.setSuspended(suspended);
}

// Full replay on every ready, so a reloaded page ends up in the same state as the one it replaced.
void MissionControlController::sendStateToMap() {
    m_bridge.setDark(m_darkBasemap);
    m_bridge.setBuildings(m_buildingsOn);
    m_bridge.setArcs(m_arcsOn);
    m_bridge.setWind(m_windOn);
    m_bridge.setDetailOpen(m_git.selectedID().has_value());
    m_bridge.setCameraPadding(m_cameraPadding);
    // A selection made before the page was ready (the one kept from the last run) gets its camera.
    if (const std::optional<QString> id = m_git.selectedID()) m_bridge.flyTo(*id);
    // Sent before the page was ready, these went nowhere.
    m_bridge.setReducedMotion(m_reducedMotion);
    // Recorded unconditionally, so later sendSuspension calls compare against what this page
    // actually received.
    m_sentSuspended = !(m_pageActive && m_windowSeen);
    m_bridge.setSuspended(*m_sentSuspended);
    // Sending now also cancels any delayed push, which would otherwise land after this list.
    sendPOIsNow(m_git.filteredProjects());
    m_bridge.flushPOIs(true);
}

// A list sent now supersedes any list still waiting for its delay, which would land after it.
void MissionControlController::sendPOIsNow(const QList<GitProject> &list) {
    m_poiPushTask.cancel();
    m_bridge.setPOIs(list, m_git.silences());
}

void MissionControlController::filteredProjectsMaybeChanged() {
    const QList<GitProject> list = m_git.filteredProjects();
    // An equal list sends nothing and emits nothing.
    if (list == m_filteredProjects) return;
    m_filteredProjects = list;
    // A ready page gets the list at once; otherwise bursts of changes coalesce into one delayed
    // push.
    if (m_bridge.isReady())
        sendPOIsNow(list);
    else
        pushPOIsDebounced(list);
    // A highlight the new list no longer holds moves to its first row, or is cleared when the list
    // is empty.
    if (m_listHoverID && !indexOf(list, m_listHoverID)) m_listHoverID = firstID(list);
    Q_EMIT changed();
}

void MissionControlController::pushPOIsDebounced(const QList<GitProject> &list) {
    // Each call replaces the pending task, so a burst within poiPushDelay sends only the last
    // list.
    m_poiPushTask.cancel();
    // The list is captured when the task is scheduled, while the silences are read only when it
    // runs.
    m_poiPushTask =
        m_scheduler.schedule(poiPushDelay, [this, list] { m_bridge.setPOIs(list, m_git.silences()); });
}

void MissionControlController::selectionChanged() {
    // Any selection change cancels a dock that is still waiting to appear.
    m_detailDelayTask.cancel();
    if (const std::optional<QString> id = m_git.selectedID()) {
        m_bridge.setDetailOpen(true);
        m_bridge.flyTo(*id);
        m_bridge.triggerFlightPulse(*id);
        // The dock appears after detailDockDelay only if the same project is still selected by
        // then.
        m_detailDelayTask = m_scheduler.schedule(detailDockDelay, [this, id] {
            if (m_git.selectedID() == id) setFlag(m_detailDockVisible, true);
        });
        Q_EMIT changed();
    } else {
        m_bridge.setDetailOpen(false);
        m_bridge.clearHighlight();
        // Set directly rather than through setFlag; the changed() below covers it.
        m_detailDockVisible = false;
        Q_EMIT changed();
    }
}

void MissionControlController::select(const GitProject &project) {
    if (m_git.selectedID() == project.id) {
        // Nothing changes, but the user asked to see it: the camera flies back to it, wherever
        // the map was dragged meanwhile.
        m_bridge.setDetailOpen(true);
        m_bridge.flyTo(project.id);
        m_bridge.triggerFlightPulse(project.id);
    } else {
        m_git.setSelectedID(project.id);
    }
    // Details are refreshed in both branches, so every select fetches them again.
    m_git.refreshSelectedGitDetails();
}

void MissionControlController::selectFromMap(const QString &id) {
    // Any known project, whatever the filter hides; an id the catalog no longer has is ignored.
    for (const GitProject &project : m_git.projects()) {
        if (project.id == id) {
            select(project);
            return;
        }
    }
}

void MissionControlController::clearSelection() {
    // Unlike resetView, this leaves the camera where it is.
    m_git.setSelectedID(std::nullopt);
    m_git.cancelDetailRefresh();
    m_bridge.clearHighlight();
}

void MissionControlController::resetView() {
    m_git.setSelectedID(std::nullopt);
    m_git.cancelDetailRefresh();
    m_bridge.setDetailOpen(false);
    // Besides clearing the selection, this returns the camera to its reset view.
    m_bridge.resetView();
}

void MissionControlController::refreshCatalog() {
    const auto report = [this] {
        showToast(QStringLiteral("已同步 %1 个基地").arg(m_git.projects().size()));
    };
    // A refresh already running is not restarted: the count is reported at once.
    if (m_git.isLoading()) {
        report();
        return;
    }
    // A single-shot connection, so the toast fires for this reload only and the connection is then
    // dropped.
    connect(&m_git, &GitProjectCatalog::reloadFinished, this, report, Qt::SingleShotConnection);
    m_git.reload(true);
}

void MissionControlController::fetchUpstreams() {
    // A fetch already in progress is left alone and shows no toast, unlike refreshCatalog.
    if (m_git.isFetching()) return;
    connect(
        &m_git, &GitProjectCatalog::fetchFinished, this,
        [this](int projects, int failed) {
            // With no failures the toast reports the project count; otherwise it reports only the
            // number of failures.
            showToast(failed == 0 ? QStringLiteral("已获取 %1 个项目的上游").arg(projects)
                                  : QStringLiteral("获取完成，%1 个项目失败（原因见列表提示）").arg(failed));
        },
        Qt::SingleShotConnection);
    m_git.fetchAll();
}

void MissionControlController::silence(const GitProject &project, AttentionKind kind) {
    m_git.silence(project.path, kind);
    showToast(QStringLiteral("「%1」不再提醒").arg(AttentionWords::of(kind).text));
}

void MissionControlController::unsilence(const GitProject &project, AttentionKind kind) {
    m_git.unsilence(project.path, kind);
    showToast(QStringLiteral("「%1」恢复提醒").arg(AttentionWords::of(kind).text));
}

void MissionControlController::reveal(const GitProject &project) {
    // Without a workspace nothing happens and no toast is shown.
    if (!m_workspace) return;
    // Said once the file manager (or the folder's handler) has answered.
    QPointer<MissionControlController> page(this);
    m_workspace->revealInFileManager(project.path, [page](bool shown) {
        if (page)
            page->showToast(shown ? QStringLiteral("已在文件管理器中显示")
                                  : QStringLiteral("未找到文件管理器"));
    });
}

void MissionControlController::openRemote(const GitProject &project) {
    // Built before the call; it is shown only when the opener reports no failure, and a failure's
    // text replaces it.
    const QString opened =
        QStringLiteral("已打开 ") +
        (hasRemote(project) ? GitProject::shortRemoteName(project.remoteURL) : QStringLiteral("无远程"));
    // Said once the opener has answered: a browser really took the address, or not.
    QPointer<MissionControlController> page(this);
    m_git.openRemote(project, [page, opened](const std::optional<QString> &failure) {
        if (page) page->showToast(failure.value_or(opened));
    });
}

void MissionControlController::openWith(const GitProject &project, const QString &appName,
                                        const QString &opened, const QString &notFound) {
    // Opens the git root when it is known, else the project path.
    const bool ok = m_git.openPath(project.gitRootPath.value_or(project.path), appName);
    showToast(ok ? opened : notFound);
}

void MissionControlController::openCursor(const GitProject &project) {
    openWith(project, QStringLiteral("Cursor"), QStringLiteral("已用 Cursor 打开"),
             QStringLiteral("未找到 Cursor"));
}

void MissionControlController::openTerminal(const GitProject &project) {
    openWith(project, QStringLiteral("Terminal"), QStringLiteral("已在终端打开"),
             QStringLiteral("未找到终端"));
}

void MissionControlController::copyRemote(const GitProject &project) {
    const std::optional<QString> url =
        hasRemote(project) ? GitProject::browserRemoteURL(*project.remoteURL) : std::nullopt;
    if (!url) {
        showToast(QStringLiteral("无可复制的远程地址"));
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(*url);
    showToast(QStringLiteral("已复制 ") + GitProject::shortRemoteName(project.remoteURL));
}

void MissionControlController::applySearchHint(const QString &text) {
    std::optional<QString> hint;
    // An empty or whitespace-only search shows no hint; three matches show "3 个匹配".
    if (!text.trimmed().isEmpty()) {
        const qsizetype n = m_git.filteredProjects().size();
        hint = n > 0 ? QStringLiteral("%1 个匹配").arg(n) : QStringLiteral("无匹配基地");
    }
    if (hint == m_searchHint) return;
    m_searchHint = hint;
    Q_EMIT changed();
}

void MissionControlController::showToast(const QString &text, int durationMs) {
    m_copyToast = text;
    // Each toast bumps the serial, so the timer of an older toast cannot clear a newer one.
    const quint64 serial = ++m_toastSerial;
    Q_EMIT changed();
    m_scheduler.schedule(durationMs, [this, serial] {
        if (serial != m_toastSerial || !m_copyToast) return;
        m_copyToast.reset();
        Q_EMIT changed();
    });
}

void MissionControlController::runColdStartEntranceIfNeeded() {
    // Runs once per controller; the three reveals then fire at their own delays.
    if (m_didColdStart) return;
    m_didColdStart = true;
    m_scheduler.schedule(revealTopDelay, [this] { setFlag(m_revealTop, true); });
    m_scheduler.schedule(revealListsDelay, [this] { setFlag(m_revealLists, true); });
    m_scheduler.schedule(revealToolbarDelay, [this] { setFlag(m_revealToolbar, true); });
}

void MissionControlController::commandK() {
    // The token only needs to change, not to hold a particular value.
    ++m_searchFocusToken;
    Q_EMIT changed();
    ensureKeyboardHighlight();
}

void MissionControlController::ensureKeyboardHighlight() {
    const QList<GitProject> list = m_git.filteredProjects();
    if (indexOf(list, m_listHoverID)) return;
    setListHoverID(firstID(list));
}

void MissionControlController::moveKeyboardHighlight(int delta) {
    const QList<GitProject> list = m_git.filteredProjects();
    if (list.isEmpty()) return;
    qsizetype target;
    // From a highlighted row the step is clamped to the list, so index 0 with step −1 stays at 0.
    // With no highlight, a step up starts at the last row and a step down at the first.
    if (const auto current = indexOf(list, m_listHoverID))
        target = std::clamp<qsizetype>(*current + delta, 0, list.size() - 1);
    else
        target = delta < 0 ? list.size() - 1 : 0;
    setListHoverID(list[target].id);
}

void MissionControlController::activateKeyboardHighlight() {
    const QList<GitProject> list = m_git.filteredProjects();
    if (list.isEmpty()) return;
    // With no highlight, the first row is selected.
    const GitProject &target = list[indexOf(list, m_listHoverID).value_or(0)];
    select(target);
    // The resign token is bumped after the selection, alongside the focus token's counterpart.
    ++m_searchResignToken;
    Q_EMIT changed();
}

void MissionControlController::escape() {
    // Escape clears the search, the hint and the highlight but keeps the selection.
    m_git.setSearchText(QString());
    m_searchHint.reset();
    ++m_searchResignToken;
    m_listHoverID.reset();
    Q_EMIT changed();
}
