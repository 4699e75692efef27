#pragma once

#include "BackgroundRunner.h"
#include "LauncherAction.h"
#include "LauncherCategory.h"
#include "LauncherOutcome.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <optional>

class ProcessLauncher;
class Workspace;

// The launcher's saved actions: the built-in set with persisted trigger counts, the category and
// search filter, the selection, the ticked steps, and invoking an action with its toast and
// highlight. Confined to the main thread; finding the application a window action means runs on a
// worker of its own.
class LauncherCatalog : public QObject {
    Q_OBJECT
  public:
    static constexpr auto defaultsKey = "launcher.triggerCounts";
    // Beside the counts: the UTC time of each action's last trigger, as ISO 8601 text.
    static constexpr auto timesKey = "launcher.triggerTimes";
    static constexpr int toastDurationMs = 1600;
    static constexpr int flashDurationMs = 900;
    // A shell snippet runs at most this long, then it and what it started are killed.
    static constexpr int shellTimeLimitMs = 120 * 1000;
    // The part of a snippet's output kept for the drawer: its last 16 KiB.
    static constexpr qsizetype shellOutputLimit = 16 * 1024;

    LauncherCatalog(Workspace &workspace, ProcessLauncher &processes, QObject *parent = nullptr);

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

    // Fills the catalog once: the built-ins with the stored counts.
    void start();
    void selectOffset(int delta);
    void toggleStep(const QString &actionID, const QString &stepID);
    void resetChecks(const QString &actionID);
    // Invokes the action; false only for a shortcuts or kmMacro address that is no URL. The
    // outcome is told when known: the opener's answer, the window or application found or not,
    // the snippet's exit. Only a real trigger counts and is stored; until the outcome is known
    // the action's highlight stays on.
    bool trigger(const LauncherAction &action);

    static QString checkKey(const QString &actionID, const QString &stepID);
    // The eight built-in actions, never run.
    static QList<LauncherAction> seedActions();
    // The stored counts; a value that is not an integer is left out.
    static QHash<QString, qint64> storedCounts();
    // The stored times of the last triggers; a value that is not a time is left out.
    static QHash<QString, QDateTime> storedTimes();

  Q_SIGNALS:
    void actionsChanged();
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
    // Declared last (but for its runner, which holds nothing to wait for), so it is destroyed
    // first and waits for a lookup under way while the workspace it uses still exists.
    QThreadPool m_worker;
    BackgroundRunner m_windowLookups{&m_worker, this};
};
