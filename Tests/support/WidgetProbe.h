#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Counts the paint events a widget receives, to check that an unchanged input repaints nothing.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget *widget);
    int count() const { return m_count; }
    void reset() { m_count = 0; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    int m_count = 0;
};

// Shows `widget` in a small dark window (like the map behind the heads-up display) and waits until
// it has been painted once.
bool showOnStage(QWidget *widget, int margin = 16);
// With TOLVANE_SHOT_DIR set, saves the stage holding `widget` as <dir>/<name>.png for a visual check.
void saveShot(QWidget *widget, const QString &name);
