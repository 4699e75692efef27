#pragma once

#include "Services/LauncherStep.h"

#include <QWidget>

class PaintedButton;
class QLabel;
class SymbolView;
class TextLabel;

// One step of the drawer's checklist: a check, the two-digit number, the title (struck through
// once checked) and the note; a click on that line toggles the step. A step with a command shows
// it below, selectable, with a copy button.
class LauncherStepRow : public QWidget {
    Q_OBJECT
  public:
    LauncherStepRow(int number, const LauncherStep &step, QWidget *parent = nullptr);
    const LauncherStep &step() const { return m_step; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    QString checkSymbol() const;
    PaintedButton *copyButton() const { return m_copy; }
    QWidget *mainLine() const { return m_mainLine; }

  Q_SIGNALS:
    void toggleRequested();
    void copyRequested(const QString &command);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    LauncherStep m_step;
    bool m_checked = false;
    QWidget *m_mainLine;
    SymbolView *m_check;
    TextLabel *m_title;
    PaintedButton *m_copy = nullptr;
};
