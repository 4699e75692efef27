#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// A forever-repeating animation that ticks only while it is wanted and its widget is on screen,
// so hidden pages cost no CPU. It restarts from phase 0 each time it starts ticking.
class TacticalLoopAnimation : public QObject {
    Q_OBJECT
  public:
    TacticalLoopAnimation(QWidget *owner, int periodMs);

    void setWanted(bool wanted);
    bool isWanted() const { return m_wanted; }
    bool isTicking() const { return m_timer.isActive(); }
    // Position in the current cycle, 0 to 1.
    qreal progress() const;

  Q_SIGNALS:
    void ticked(qreal progress);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void sync();

    QWidget *m_owner;
    int m_periodMs;
    bool m_wanted = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
