#pragma once

#include "BackgroundRunner.h"
#include "LauncherAction.h"
#include "LauncherCategory.h"
#include "LauncherOutcome.h"
#include "SupportFileWriter.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <optional>

class ProcessLauncher;
class UserActionsFile;
class Workspace;

// The launcher's saved actions: the built-in samples (unless the user hides them) followed by the
// user's own from their actions file (watched: a save applies at once; a bad entry is skipped and
// named in a toast), with persisted trigger counts and ticked steps, the category and search
// filter, the selection, and invoking an action with its toast and highlight. The user's actions
// are added, edited and removed through their file. Confined to the main thread; finding the
// application a window action means runs on a worker of its own, and the counts are written on the
// writer's thread.
class LauncherCatalog : public QObject {
    Q_OBJECT
  public:
    static constexpr auto defaultsKey = "launcher.triggerCounts";
    // Beside the counts: the UTC time of each action's last trigger, as ISO 8601 text.
    static constexpr auto timesKey = "launcher.triggerTimes";
    // The ticked steps of each action: its id, then the step ids.
    static constexpr auto checksKey = "launcher.checkedSteps";
    // "显示内置示例动作".
    static constexpr auto showsBuiltInsKey = "launcherShowsBuiltIns";
    static constexpr int fileToastDurationMs = 4000;
    static constexpr int toastDurationMs = 1600;
    static constexpr int flashDurationMs = 900;
    // A shell snippet runs at most this long, then it and what it started are killed.
    static constexpr int shellTimeLimitMs = 120 * 1000;
    // The part of a snippet's output kept for the drawer: its last 16 KiB.
    static constexpr qsizetype shellOutputLimit = 16 * 1024;

    LauncherCatalog(Workspace &workspace, ProcessLauncher &processes, QObject *parent = nullptr);
    ~LauncherCatalog() override;

    // Published state.
    const QList<LauncherAction> &actions() const { return m_actions; }
    const std::optional<QString> &selectedID() const { return m_selectedID; }
    LauncherCategory category() const { return m_category; }
    const QString &searchText() const { return m_searchText; }
    const QSet<QString> &checkedStepIDs() const { return m_checkedStepIDs; }
    const std::optional<QString> &triggerFlashID() const { return m_triggerFlashID; }
    const std::optional<QString> &statusToast() const { return m_statusToast; }
    // How the action's last trigger went, once known; none before its first one in this run.
    std::optional<LauncherOutcome> lastOutcome(const QString &actionID) const;
    void setSelectedID(const std::optional<QString> &id);
    void setCategory(LauncherCategory category);
    void setSearchText(const QString &text);

    // Derived state, recomputed on every read.
    QList<LauncherAction> filtered() const;
    // The action the drawer shows: the selected one even while the filter hides it (a half-done
    // checklist stays in view), else the first shown one, else none.
    std::optional<LauncherAction> selected() const;
    // selected() when the filter shows it: what Return fires, never a tile the user cannot see.
    std::optional<LauncherAction> selectedIfShown() const;

    // Fills the catalog once: the built-ins and the user's actions with the stored counts, times
    // and ticked steps; from then on it follows the user's file.
    void start();
    bool showsBuiltIns() const { return m_showsBuiltIns; }
    // Stored at once; the list follows.
    void setShowsBuiltIns(bool shows);
    // Whether the action comes from the user's file (and so can be edited and removed).
    bool isUserAction(const QString &id) const;
    // Each writes the user's file and reloads it, toasts the outcome, and returns why nothing was
    // written, if so. A new action is selected.
    std::optional<QString> addUserAction(const LauncherAction &action);
    std::optional<QString> editUserAction(const QString &id, const LauncherAction &action);
    std::optional<QString> removeUserAction(const QString &id);
    // A fresh id for a new action of the user's ("user-1", "user-2", …).
    QString newUserActionID() const;
    // Why `action` could not go into the file (as loading it would skip it), if so; `replacing` is
    // the id of the entry it replaces (its id stays free for it).
    std::optional<QString> checkUserAction(const LauncherAction &action, const QString &replacing = {}) const;
    // What the last read of the user's file skipped, one line per entry.
    const QStringList &userActionProblems() const { return m_userProblems; }
    void selectOffset(int delta);
    // Alt+digit: selects the shown action whose badge is "Alt+<digit>"; false when none shows.
    bool selectBadge(int digit);
    static QString badgeFor(int digit);
    void toggleStep(const QString &actionID, const QString &stepID);
    void resetChecks(const QString &actionID);
    // Invokes the action; false only for a shortcuts or kmMacro address that is no URL. The
    // outcome is told when known: the opener's answer, the window or application found or not,
    // the snippet's exit. Only a real trigger counts and is stored; until the outcome is known
    // the action's highlight stays on.
    bool trigger(const LauncherAction &action);
    // Finishes the writes of the counts asked for so far.
    void waitForWrites() { m_writer.waitForWrites(); }

    static QString checkKey(const QString &actionID, const QString &stepID);
    // The eight built-in actions, never run.
    static QList<LauncherAction> seedActions();
    static QSet<QString> seedIDs();
    // The list as the launcher shows it: the built-ins when shown, then the user's, with the
    // stored counts and times.
    static QList<LauncherAction> assemble(bool showsBuiltIns, const QList<LauncherAction> &userActions);
    static bool storedShowsBuiltIns();
    // The stored counts; a value that is not an integer is left out.
    static QHash<QString, qint64> storedCounts();
    // The stored times of the last triggers; a value that is not a time is left out.
    static QHash<QString, QDateTime> storedTimes();

  Q_SIGNALS:
    void actionsChanged();
    void showsBuiltInsChanged();
    void selectedIDChanged();
    void categoryChanged();
    void searchTextChanged();
    void checkedStepIDsChanged();
    void triggerFlashIDChanged();
    void statusToastChanged();
    void lastOutcomesChanged();

  private:
    void bumpCount(const QString &id);
    void openAddress(const LauncherAction &action);
    void runShell(const QString &id, const QString &command);
    void activateWindow(const QString &id, const QString &matching);
    // Tells how a trigger went: the drawer's outcome; highlighted and toasted when it succeeded,
    // toasted when not. Counted when it really happened (by default: when it succeeded).
    void finishTrigger(const QString &id, const QString &toast, const LauncherOutcome &outcome, bool ran);
    void finishTrigger(const QString &id, const QString &toast, const LauncherOutcome &outcome) {
        finishTrigger(id, toast, outcome, outcome.succeeded);
    }
    void withToast(const QString &text);
    void flash(const QString &id, const QString &toast);
    void setTriggerFlashID(const std::optional<QString> &id);
    void setStatusToast(const std::optional<QString> &text);
    void withToast(const QString &text, int durationMs);
    void rebuild();
    void reloadUserActions(bool atStart);
    void storeChecks(const QString &actionID);
    std::optional<QString> afterWrite(const std::optional<QString> &failure, const QString &done);

    Workspace &m_workspace;
    ProcessLauncher &m_processes;
    QList<LauncherAction> m_actions;
    std::optional<QString> m_selectedID;
    LauncherCategory m_category = LauncherCategory::all;
    QString m_searchText;
    QSet<QString> m_checkedStepIDs;
    std::optional<QString> m_triggerFlashID;
    std::optional<QString> m_statusToast;
    QHash<QString, LauncherOutcome> m_outcomes;
    bool m_started = false;
    bool m_showsBuiltIns = true;
    QList<LauncherAction> m_userActions;
    QStringList m_userProblems;
    UserActionsFile *m_userFile;
    SupportFileWriter m_writer{this};
    // Declared last (but for its runner, which holds nothing to wait for), so it is destroyed
    // first and waits for a lookup under way while the workspace it uses still exists.
    QThreadPool m_worker;
    BackgroundRunner m_windowLookups{&m_worker, this};
};
