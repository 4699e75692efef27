/*
 * Keeps the launcher's list of actions: built-ins from seedActions when shown, then the user's
 * actions from UserActionsFile. It also keeps the view state (selection, category, search,
 * highlight, toast) and the per-action history stored in ProgramSettings. start() must run first:
 * it loads step checks, reads the file, and only then follows file changes. Every list change goes
 * through rebuild(), which overlays stored counts and times and moves a selection whose action
 * vanished. trigger dispatches by protocol kind to the address opener, a login shell, a window
 * lookup on the worker, or plain counting. Every kind but sopOnly ends in finishTrigger, which
 * records the outcome and drives the highlight and toast.
 */
#include "LauncherCatalog.h"

#include "LauncherActionJson.h"
#include "Log.h"
#include "Platform/LoginShell.h"
#include "Platform/ProcessLauncher.h"
#include "Platform/Workspace.h"
#include "ProgramSettings.h"
#include "UrlText.h"
#include "UserActionsFile.h"

#include <QPointer>
#include <QTimer>

namespace {
// What a window action found off the main thread: a running application to bring forward, else
// the desktop file to start (empty when there is none).
struct WindowActionTarget {
    // When set, the lookup found a running match and applicationFile is left empty.
    std::optional<RunningApplication> running;
    QString applicationFile;
};
} // namespace

LauncherCatalog::LauncherCatalog(Workspace &workspace, ProcessLauncher &processes, QObject *parent)
    : QObject(parent), m_workspace(workspace), m_processes(processes),
      m_userFile(new UserActionsFile(seedIDs(), this)) {
    // One thread, so jobs on this pool run one after another.
    m_worker.setMaxThreadCount(1);
}

LauncherCatalog::~LauncherCatalog() = default;

// This and the setters below emit only on a real change, so re-setting the same value is silent.
void LauncherCatalog::setSelectedID(const std::optional<QString> &id) {
    if (m_selectedID == id) return;
    m_selectedID = id;
    Q_EMIT selectedIDChanged();
}

void LauncherCatalog::setCategory(LauncherCategory category) {
    if (m_category == category) return;
    m_category = category;
    Q_EMIT categoryChanged();
}

void LauncherCatalog::setSearchText(const QString &text) {
    if (m_searchText == text) return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void LauncherCatalog::setTriggerFlashID(const std::optional<QString> &id) {
    if (m_triggerFlashID == id) return;
    m_triggerFlashID = id;
    Q_EMIT triggerFlashIDChanged();
}

void LauncherCatalog::setStatusToast(const std::optional<QString> &text) {
    if (m_statusToast == text) return;
    m_statusToast = text;
    Q_EMIT statusToastChanged();
}

// For example, "deploy" and "s2" give "deploy::s2". Action ids cannot contain ":", so the prefix
// "deploy::" never matches keys of "deploy2".
QString LauncherCatalog::checkKey(const QString &actionID, const QString &stepID) {
    return actionID + QStringLiteral("::") + stepID;
}

namespace {
// Reads the INI group `key`, one "id=value" line per action. A value `parse` cannot read is
// skipped on its own; the others stay good.
template <typename Value, typename Parse> QHash<QString, Value> readGroup(const char *key, Parse parse) {
    // Settings are opened afresh on each call, so every read sees what was last stored.
    const auto settings = ProgramSettings::open();
    settings->beginGroup(QString::fromLatin1(key));
    QHash<QString, Value> values;
    for (const QString &id : settings->childKeys()) {
        const QString text = settings->value(id).toString();
        if (const std::optional<Value> value = parse(text))
            values.insert(id, *value);
        else
            qCWarning(lcTolvane).noquote() << QStringLiteral("Tolvane.conf 中 %1/%2 的值“%3”无法读取，已忽略")
                                                  .arg(QLatin1String(key), id, text.left(80));
    }
    return values;
}
} // namespace

QHash<QString, qint64> LauncherCatalog::storedCounts() {
    // Counts live under defaultsKey: "12" reads as 12, while "12x" is skipped with a warning.
    return readGroup<qint64>(defaultsKey, [](const QString &text) -> std::optional<qint64> {
        bool isInteger = false;
        const qint64 count = text.toLongLong(&isInteger);
        return isInteger ? std::optional(count) : std::nullopt;
    });
}

QHash<QString, QDateTime> LauncherCatalog::storedTimes() {
    return readGroup<QDateTime>(timesKey, [](const QString &text) -> std::optional<QDateTime> {
        // Read in the same ISO format with milliseconds that bumpCount writes.
        const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
        return time.isValid() ? std::optional(time) : std::nullopt;
    });
}

// Built-ins come first, then user actions, and this order decides which action counts as "first".
// Stored history is overlaid by id; an id with nothing stored keeps the record's own count and
// time.
QList<LauncherAction> LauncherCatalog::assemble(bool showsBuiltIns,
                                                const QList<LauncherAction> &userActions) {
    QList<LauncherAction> actions = showsBuiltIns ? seedActions() : QList<LauncherAction>();
    actions += userActions;
    const QHash<QString, qint64> counts = storedCounts();
    const QHash<QString, QDateTime> times = storedTimes();
    for (LauncherAction &action : actions) {
        if (const auto stored = counts.constFind(action.id); stored != counts.cend())
            action.triggerCount = *stored;
        if (const auto stored = times.constFind(action.id); stored != times.cend())
            action.lastRunAt = *stored;
    }
    return actions;
}

QSet<QString> LauncherCatalog::seedIDs() {
    QSet<QString> ids;
    for (const LauncherAction &action : seedActions())
        ids.insert(action.id);
    return ids;
}

bool LauncherCatalog::storedShowsBuiltIns() {
    // A setting that was never stored reads as true, so built-ins show by default.
    return ProgramSettings::open()->value(QString::fromLatin1(showsBuiltInsKey), true).toBool();
}

void LauncherCatalog::start() {
    // A second call does nothing.
    if (m_started) return;
    m_started = true;
    m_showsBuiltIns = storedShowsBuiltIns();
    const auto settings = ProgramSettings::open();
    settings->beginGroup(QString::fromLatin1(checksKey));
    for (const QString &actionID : settings->childKeys())
        for (const QString &stepID : settings->value(actionID).toStringList())
            m_checkedStepIDs.insert(checkKey(actionID, stepID));
    settings->endGroup();
    // Emits only when some checks were actually loaded.
    if (!m_checkedStepIDs.isEmpty()) Q_EMIT checkedStepIDsChanged();
    // The first read happens before the file watcher is connected, so its messages use the
    // at-start wording.
    reloadUserActions(true);
    connect(m_userFile, &UserActionsFile::changed, this, [this] { reloadUserActions(false); });
    // Picks the first action of the whole list, or none when the list is empty.
    setSelectedID(m_actions.isEmpty() ? std::nullopt : std::optional(m_actions.constFirst().id));
}

void LauncherCatalog::rebuild() {
    const QList<LauncherAction> actions = assemble(m_showsBuiltIns, m_userActions);
    // An unchanged result (for example the file rewritten with the same content) emits nothing and
    // leaves the selection alone.
    if (actions == m_actions) return;
    m_actions = actions;
    Q_EMIT actionsChanged();
    // A selection whose action went (removed, or the built-ins hidden) moves to the first shown.
    if (m_selectedID &&
        std::none_of(m_actions.cbegin(), m_actions.cend(),
                     [this](const LauncherAction &action) { return action.id == m_selectedID; })) {
        // The replacement is the first filtered action, so it is nullopt when a filter hides every
        // remaining action.
        const QList<LauncherAction> visible = filtered();
        setSelectedID(visible.isEmpty() ? std::nullopt : std::optional(visible.constFirst().id));
    }
}

void LauncherCatalog::reloadUserActions(bool atStart) {
    const UserActionsFile::Contents contents = m_userFile->read();
    // Problems are replaced on every read, even when the actions are kept.
    m_userProblems = contents.problems;
    // A file that does not parse at all (a save half-way through an edit) keeps what was loaded.
    if (!contents.unreadable) m_userActions = contents.actions;
    rebuild();
    if (contents.problems.isEmpty()) return;
    QString text;
    // Three wordings: an unreadable file quotes its first problem with a suffix that depends on
    // atStart; one problem is quoted alone; with several, the count is given and the first two are
    // joined. With 3 problems the text ends "p1；p2…".
    if (contents.unreadable)
        text = contents.problems.constFirst() +
               (atStart ? QStringLiteral("：其中的动作未加载") : QStringLiteral("：仍使用上次读到的动作"));
    else if (contents.problems.size() == 1)
        text = QStringLiteral("动作文件") + contents.problems.constFirst() + QStringLiteral("，已跳过");
    else
        text = QStringLiteral("动作文件有 %1 项无效，已跳过：").arg(contents.problems.size()) +
               contents.problems.mid(0, 2).join(QStringLiteral("；")) +
               (contents.problems.size() > 2 ? QStringLiteral("…") : QString());
    qCInfo(lcTolvane).noquote() << "launcher actions file:" << contents.problems.join(QStringLiteral("; "));
    // File messages stay up for the longer file duration.
    withToast(text, fileToastDurationMs);
}

void LauncherCatalog::setShowsBuiltIns(bool shows) {
    if (shows == m_showsBuiltIns) return;
    m_showsBuiltIns = shows;
    // The setting is stored even before start(); the list is rebuilt only once started.
    ProgramSettings::store(m_writer, {{QString::fromLatin1(showsBuiltInsKey), shows}});
    Q_EMIT showsBuiltInsChanged();
    if (m_started) rebuild();
}

bool LauncherCatalog::isUserAction(const QString &id) const {
    return std::any_of(m_userActions.begin(), m_userActions.end(),
                       [&id](const LauncherAction &action) { return action.id == id; });
}

// Returns the lowest free "user-N": with user-1 and user-3 taken it gives "user-2". The loop ends
// because the taken set is finite.
QString LauncherCatalog::newUserActionID() const {
    QSet<QString> taken = seedIDs();
    for (const LauncherAction &action : m_userActions)
        taken.insert(action.id);
    for (int n = 1;; ++n) {
        const QString id = QStringLiteral("user-%1").arg(n);
        if (!taken.contains(id)) return id;
    }
}

std::optional<QString> LauncherCatalog::checkUserAction(const LauncherAction &action,
                                                        const QString &replacing) const {
    // The same rule as reading the file: what is written must read back.
    QSet<QString> taken = seedIDs();
    for (const LauncherAction &other : m_userActions)
        if (other.id != replacing) taken.insert(other.id);
    const LauncherActionJson::Decoded decoded =
        LauncherActionJson::decode(LauncherActionJson::encode(action), taken);
    if (decoded.action) return std::nullopt;
    // The returned text is decode's problem phrase.
    return decoded.problem;
}

std::optional<QString> LauncherCatalog::afterWrite(const std::optional<QString> &failure,
                                                   const QString &done) {
    // A failed write shows its message for the longer file duration and returns it unchanged.
    if (failure) {
        withToast(*failure, fileToastDurationMs);
        return failure;
    }
    // At once, not when the watcher tells: the page shows the outcome of the user's own click.
    reloadUserActions(false);
    withToast(done);
    return std::nullopt;
}

std::optional<QString> LauncherCatalog::addUserAction(const LauncherAction &action) {
    if (const std::optional<QString> problem = checkUserAction(action)) return problem;
    const std::optional<QString> failure =
        afterWrite(m_userFile->append(action), QStringLiteral("已添加动作 · ") + action.name);
    if (failure) return failure;
    // The new action is shown and selected: a filter that would hide it steps aside.
    for (const LauncherAction &added : std::as_const(m_actions))
        if (added.id == action.id) {
            if (!LauncherCategories::contains(m_category, added)) setCategory(LauncherCategory::all);
            setSearchText(QString());
            setSelectedID(added.id);
        }
    return std::nullopt;
}

std::optional<QString> LauncherCatalog::editUserAction(const QString &id, const LauncherAction &action) {
    if (const std::optional<QString> problem = checkUserAction(action, id)) return problem;
    return afterWrite(m_userFile->replace(id, action), QStringLiteral("已保存动作 · ") + action.name);
}

std::optional<QString> LauncherCatalog::removeUserAction(const QString &id) {
    // Falls back to the id when no user action by that id is found.
    QString name = id;
    for (const LauncherAction &action : std::as_const(m_userActions))
        if (action.id == id) name = action.name;
    const std::optional<QString> failure =
        afterWrite(m_userFile->remove(id), QStringLiteral("已删除动作 · ") + name);
    // Checks are dropped only after a successful removal; this also rewrites that action's checks
    // line as empty.
    if (!failure) resetChecks(id);
    return failure;
}

QList<LauncherAction> LauncherCatalog::filtered() const {
    // The query is trimmed and lowercased before matchesQuery sees it; an empty query keeps every
    // action in the category.
    const QString query = m_searchText.trimmed().toLower();
    QList<LauncherAction> result;
    for (const LauncherAction &action : m_actions)
        if (LauncherCategories::contains(m_category, action) &&
            (query.isEmpty() || action.matchesQuery(query)))
            result.append(action);
    return result;
}

std::optional<LauncherAction> LauncherCatalog::selected() const {
    // An unset selection never equals an id, so it falls through to the first filtered action, as
    // does an id that is no longer listed.
    for (const LauncherAction &action : m_actions)
        if (action.id == m_selectedID) return action;
    const QList<LauncherAction> visible = filtered();
    if (visible.isEmpty()) return std::nullopt;
    return visible.constFirst();
}

// Unlike selected(), this gives nothing when the chosen action exists but the current filter hides
// it.
std::optional<LauncherAction> LauncherCatalog::selectedIfShown() const {
    const std::optional<LauncherAction> action = selected();
    if (!action) return std::nullopt;
    const QList<LauncherAction> visible = filtered();
    const bool shown = std::any_of(visible.cbegin(), visible.cend(), [&](const LauncherAction &candidate) {
        return candidate.id == action->id;
    });
    return shown ? action : std::nullopt;
}

void LauncherCatalog::selectOffset(int delta) {
    const QList<LauncherAction> visible = filtered();
    if (visible.isEmpty()) return;
    qsizetype current = 0;
    // A selection that is not visible counts as index 0, so delta +1 lands on the second visible
    // action.
    if (m_selectedID)
        for (qsizetype index = 0; index < visible.size(); ++index)
            if (visible.at(index).id == *m_selectedID) {
                current = index;
                break;
            }
    // Clamped at both ends: with 3 visible and current 2, delta +1 stays at 2; from 1, delta -5
    // gives 0.
    const qsizetype next = std::clamp<qsizetype>(current + delta, 0, visible.size() - 1);
    setSelectedID(visible.at(next).id);
}

QString LauncherCatalog::badgeFor(int digit) {
    // For example, 3 gives "Alt+3", compared literally with each action's shortcutBadge.
    return QStringLiteral("Alt+%1").arg(digit);
}

bool LauncherCatalog::selectBadge(int digit) {
    const QString badge = badgeFor(digit);
    // Only filtered actions are reachable, and the first badge match wins. false tells the caller
    // that nothing was selected.
    for (const LauncherAction &action : filtered())
        if (action.shortcutBadge == badge) {
            setSelectedID(action.id);
            return true;
        }
    return false;
}

void LauncherCatalog::toggleStep(const QString &actionID, const QString &stepID) {
    const QString key = checkKey(actionID, stepID);
    // remove returns false when the key was absent, and the key is then inserted: a toggle.
    if (!m_checkedStepIDs.remove(key)) m_checkedStepIDs.insert(key);
    Q_EMIT checkedStepIDsChanged();
    storeChecks(actionID);
}

void LauncherCatalog::resetChecks(const QString &actionID) {
    const QString prefix = actionID + QStringLiteral("::");
    const qsizetype removed =
        m_checkedStepIDs.removeIf([&prefix](const QString &key) { return key.startsWith(prefix); });
    if (removed > 0) Q_EMIT checkedStepIDsChanged();
    // Stored even when nothing was removed.
    storeChecks(actionID);
}

void LauncherCatalog::storeChecks(const QString &actionID) {
    // Only this action's line: the others stay as the file has them.
    const QString prefix = actionID + QStringLiteral("::");
    QStringList steps;
    for (const QString &key : std::as_const(m_checkedStepIDs))
        if (key.startsWith(prefix)) steps.append(key.mid(prefix.size()));
    // Sorted, so the stored line does not depend on set order. An empty set is written as a null
    // QVariant rather than an empty list.
    steps.sort();
    ProgramSettings::store(m_writer, {{QString::fromLatin1(checksKey) + u'/' + actionID,
                                       steps.isEmpty() ? QVariant() : QVariant(steps)}});
}

std::optional<LauncherOutcome> LauncherCatalog::lastOutcome(const QString &actionID) const {
    const auto found = m_outcomes.constFind(actionID);
    if (found == m_outcomes.cend()) return std::nullopt;
    return *found;
}

// false only for an invalid address on the address kinds; true means the action was dispatched,
// not that it succeeded.
bool LauncherCatalog::trigger(const LauncherAction &action) {
    setSelectedID(action.id);
    switch (action.protocolKind) {
    case LauncherProtocol::shortcuts:
    case LauncherProtocol::kmMacro:
        if (!UrlText::isValid(action.invokeURI)) {
            finishTrigger(action.id, QStringLiteral("URI 无效"),
                          {QDateTime::currentDateTimeUtc(), false, QStringLiteral("URI 无效"), {}, false});
            return false;
        }
        openAddress(action);
        break;
    case LauncherProtocol::shell:
        runShell(action.id, action.invokeURI);
        break;
    case LauncherProtocol::axWindow:
        activateWindow(action.id, action.contextLabel);
        break;
    case LauncherProtocol::sopOnly:
        bumpCount(action.id);
        withToast(QStringLiteral("已打开步骤清单 · ") + action.name);
        break;
    }
    return true;
}

void LauncherCatalog::finishTrigger(const QString &id, const QString &toast, const LauncherOutcome &outcome,
                                    bool ran) {
    // The outcome replaces any earlier one for this id.
    m_outcomes.insert(id, outcome);
    Q_EMIT lastOutcomesChanged();
    if (ran) bumpCount(id);
    // Success goes through flash, which keeps the highlight and clears it later. Failure drops the
    // highlight only if it belongs to this action.
    if (outcome.succeeded) {
        flash(id, toast);
        return;
    }
    if (m_triggerFlashID == id) setTriggerFlashID(std::nullopt);
    withToast(toast);
}

void LauncherCatalog::openAddress(const LauncherAction &action) {
    // Busy until the opener answers whether a program took the address.
    setTriggerFlashID(action.id);
    const QString id = action.id;
    const QString label = LauncherProtocols::displayLabel(action.protocolKind);
    // "kmtrigger://" as the address writes it, for the words below.
    const qsizetype authority = action.invokeURI.indexOf(QLatin1String("://"));
    const QString scheme = authority > 0
                               ? action.invokeURI.left(authority + 3)
                               : action.invokeURI.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
    // The answer may come after the catalog is gone; the QPointer turns that late callback into a
    // no-op.
    QPointer<LauncherCatalog> self(this);
    const auto answered = [self, id, label, scheme](bool opened) {
        if (!self) return;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (opened) {
            self->finishTrigger(
                id, QStringLiteral("已调用 ") + label,
                {now, true, QStringLiteral("已交给处理 %1 地址的程序").arg(scheme), {}, false});
            return;
        }
        const QString why = QStringLiteral("没有程序接收 %1 地址").arg(scheme);
        self->finishTrigger(id, QStringLiteral("未能调用 ") + label + QStringLiteral("：") + why,
                            {now, false, why, {}, false});
    };
    // A false return from openUrl is treated as a refusal and answered at once.
    if (!m_workspace.openUrl(action.invokeURI, answered)) answered(false);
}

void LauncherCatalog::bumpCount(const QString &id) {
    // Updates the shown copy directly, without a rebuild. An id that is no longer listed (removed
    // meanwhile) is neither counted nor stored.
    const auto action = std::find_if(m_actions.begin(), m_actions.end(),
                                     [&id](const LauncherAction &candidate) { return candidate.id == id; });
    if (action == m_actions.end()) return;
    action->triggerCount += 1;
    action->lastRunAt = QDateTime::currentDateTimeUtc();
    Q_EMIT actionsChanged();

    // Only this action's lines are written: the other entries, readable or not, stay as the file
    // has them. The time sits in its own group so the counts keep their old, plain format.
    ProgramSettings::store(m_writer, {{QString::fromLatin1(defaultsKey) + u'/' + id, action->triggerCount},
                                      {QString::fromLatin1(timesKey) + u'/' + id,
                                       action->lastRunAt->toString(Qt::ISODateWithMs)}});
}

void LauncherCatalog::runShell(const QString &id, const QString &command) {
    // The highlight ("执行中…") stays on while the snippet runs; its exit tells the rest.
    setTriggerFlashID(id);
    withToast(QStringLiteral("已派发 Shell"));
    QPointer<LauncherCatalog> self(this);
    // The process runs under the login shell with a time limit and an output cap; the callback
    // turns how it ended into the outcome.
    m_processes.runCaptured(
        LoginShell::program(), LoginShell::arguments(command), shellTimeLimitMs, shellOutputLimit,
        [self, id](const CapturedRun &run) {
            if (!self) return;
            LauncherOutcome outcome{
                QDateTime::currentDateTimeUtc(), run.succeeded(), {}, run.output, run.outputCut};
            QString toast;
            switch (run.ending) {
            case CapturedRun::Ending::exited:
                outcome.summary = QStringLiteral("退出码 %1").arg(run.exitCode);
                toast = run.succeeded() ? QStringLiteral("Shell 已完成")
                                        : QStringLiteral("Shell 失败：") + outcome.summary;
                break;
            case CapturedRun::Ending::timedOut:
                // The limit is shown in whole seconds, by integer division of the milliseconds.
                outcome.summary = QStringLiteral("超时（%1 秒），已结束").arg(shellTimeLimitMs / 1000);
                toast = QStringLiteral("Shell ") + outcome.summary;
                break;
            case CapturedRun::Ending::crashed:
                outcome.summary = QStringLiteral("异常结束");
                toast = QStringLiteral("Shell 异常结束");
                break;
            case CapturedRun::Ending::notStarted:
                outcome.summary = QStringLiteral("无法启动 ") + LoginShell::program();
                // A shell that never started has no output to show.
                outcome.output.reset();
                toast = outcome.summary;
                break;
            }
            // A snippet that ran counts, whatever its exit; one that never started does not.
            self->finishTrigger(id, toast, outcome, run.ending != CapturedRun::Ending::notStarted);
        });
}

void LauncherCatalog::activateWindow(const QString &id, const QString &matching) {
    // Reading the window list and the installed applications (walked from disk the first time)
    // happens on the worker; activating and starting stay on the main thread.
    // Only the newest window action acts; older lookups are dropped.
    setTriggerFlashID(id);
    Workspace *workspace = &m_workspace;
    m_windowLookups.runLatest(
        [workspace, matching] {
            // The first running application whose name or identifier contains the label, ignoring
            // case, wins; only without one is an installed application file looked up.
            for (const RunningApplication &application : workspace->runningApplications()) {
                if ((!application.name.isEmpty() &&
                     application.name.contains(matching, Qt::CaseInsensitive)) ||
                    (!application.identifier().isEmpty() &&
                     application.identifier().contains(matching, Qt::CaseInsensitive)))
                    return WindowActionTarget{application, {}};
            }
            return WindowActionTarget{std::nullopt, workspace->applicationFile(matching)};
        },
        [this, id, matching](const WindowActionTarget &target) {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            if (target.running) {
                // A running application without a name is reported under the label that matched
                // it.
                const QString name = target.running->name.isEmpty() ? matching : target.running->name;
                if (m_workspace.activate(*target.running))
                    finishTrigger(id, QStringLiteral("已请求前置窗口"),
                                  {now, true, QStringLiteral("已前置 ") + name, {}, false});
                else
                    finishTrigger(id, QStringLiteral("无法前置 ") + name + QStringLiteral(" 的窗口"),
                                  {now, false, QStringLiteral("窗口管理器没有接受前置请求"), {}, false});
            } else if (!target.applicationFile.isEmpty() &&
                       m_workspace.launchApplication(target.applicationFile)) {
                finishTrigger(id, QStringLiteral("已启动 ") + matching,
                              {now, true, QStringLiteral("没有运行，已启动 ") + matching, {}, false});
            } else {
                // An empty application file means nothing was installed; otherwise the launch was
                // refused.
                const QString why = target.applicationFile.isEmpty() ? QStringLiteral("没有运行，也没有安装")
                                                                     : QStringLiteral("没有运行，启动失败");
                finishTrigger(id, QStringLiteral("未找到 ") + matching + QStringLiteral("：") + why,
                              {now, false, why, {}, false});
            }
        });
}

void LauncherCatalog::withToast(const QString &text) {
    withToast(text, toastDurationMs);
}

void LauncherCatalog::withToast(const QString &text, int durationMs) {
    setStatusToast(text);
    // The timer clears the toast only if it still shows this text, so a newer toast is not erased
    // by an older timer.
    QTimer::singleShot(durationMs, this, [this, text] {
        if (m_statusToast == text) setStatusToast(std::nullopt);
    });
}

void LauncherCatalog::flash(const QString &id, const QString &toast) {
    setTriggerFlashID(id);
    withToast(toast);
    // Same rule for the highlight: it is cleared only if it still belongs to this action.
    QTimer::singleShot(flashDurationMs, this, [this, id] {
        if (m_triggerFlashID == id) setTriggerFlashID(std::nullopt);
    });
}
