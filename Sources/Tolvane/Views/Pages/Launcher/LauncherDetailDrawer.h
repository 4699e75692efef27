#pragma once

#include <QTimer>
#include <QWidget>

class DarkFadeScroll;
class LauncherCatalog;
struct LauncherAction;
class LauncherGlassCard;
class LauncherOutcomeView;
class LauncherStepRow;
class MotionGate;
class PaintedButton;
class TacticalLoopAnimation;
class QLineEdit;
class TextLabel;

// The 340-wide drawer of the selected action: protocol chip, last run, name, the invocation
// address with its copy button, the step checklist with "重置勾选", how the last trigger went
// (with a shell snippet's output), and the trigger bar (a spinner with "执行中…" while the
// action's highlight is on). Without a selection it shows
// "选择左侧动作查看 SOP". Copies are handed to the page through copyRequested().
class LauncherDetailDrawer : public QWidget {
    Q_OBJECT
  public:
    static constexpr int drawerWidth = 340;
    static constexpr int lastRunRefreshMs = 60 * 1000;

    LauncherDetailDrawer(LauncherCatalog &catalog, MotionGate &gate, QWidget *parent = nullptr);
    bool showsCard() const;
    QString shownActionID() const { return m_actionID; }
    QString lastRunText() const;
    QString addressText() const;
    QList<LauncherStepRow *> stepRows() const { return m_rows; }
    PaintedButton *copyAddressButton() const { return m_copyAddress; }
    PaintedButton *resetButton() const { return m_reset; }
    PaintedButton *triggerBar() const { return m_trigger; }
    LauncherOutcomeView *outcomeView() const { return m_outcome; }
    bool triggerBusy() const;
    // Redraws the last-run text once a minute while the drawer is shown.
    QTimer *lastRunClock() { return &m_lastRunClock; }

  Q_SIGNALS:
    // The text to put on the clipboard and the message to show for it.
    void copyRequested(const QString &text, const QString &message);

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void refresh();
    void showLastRun(const LauncherAction &action);
    void rebuildSteps();
    void refreshChecks();
    void paintTrigger(QPainter &painter, const QRectF &rect);

    LauncherCatalog &m_catalog;
    QString m_actionID;
    TextLabel *m_empty;
    LauncherGlassCard *m_card;
    TextLabel *m_chip;
    TextLabel *m_lastRun;
    TextLabel *m_name;
    QLineEdit *m_address;
    PaintedButton *m_copyAddress;
    PaintedButton *m_reset;
    DarkFadeScroll *m_steps;
    QList<LauncherStepRow *> m_rows;
    LauncherOutcomeView *m_outcome;
    PaintedButton *m_trigger;
    TacticalLoopAnimation *m_spinner;
    qreal m_spinAngle = 0;
    QTimer m_lastRunClock;
};
