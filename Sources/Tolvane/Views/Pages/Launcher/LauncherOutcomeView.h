#pragma once

#include "Services/LauncherOutcome.h"

#include <QWidget>

class HairlineBox;
class QPlainTextEdit;
class StatusDot;
class TextLabel;

// The drawer's account of the action's last trigger: a dot and "上次结果 · 刚刚 · 退出码 1" (green
// when it succeeded, amber when not) and, for a shell snippet, what it printed, as plain text
// that can be selected and scrolled. Hidden until the action has been triggered in this run.
class LauncherOutcomeView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int outputHeight = 112;

    explicit LauncherOutcomeView(QWidget *parent = nullptr);
    void setOutcome(const std::optional<LauncherOutcome> &outcome);
    // Re-reads the relative time ("刚刚" ages into "3分钟前").
    void refreshTime();

    QString statusText() const;
    // The output box's text; empty when it is not shown.
    QString outputText() const;

  private:
    std::optional<LauncherOutcome> m_outcome;
    StatusDot *m_dot;
    TextLabel *m_status;
    HairlineBox *m_outputBox;
    QPlainTextEdit *m_output;
};
