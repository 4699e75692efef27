#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class MotionGate;
class QWidget;

// A forever-repeating animation that ticks only while it is wanted, its widget is on screen and the
// motion gate allows motion, so hidden pages and unseen windows cost no CPU. Paused because nobody
// can see the window, it resumes where it stood; shown again after its widget was hidden, it
// restarts from phase 0. Under reduced motion it holds one still frame, `stillProgress`.
class TacticalLoopAnimation : public QObject {
    Q_OBJECT
  public:
    // `gate` must outlive the animation.
    TacticalLoopAnimation(QWidget *owner, MotionGate &gate, int periodMs, qreal stillProgress = 0);

    void setWanted(bool wanted);
    bool isWanted() const { return m_wanted; }
    bool isTicking() const { return m_timer.isActive(); }
    // Position in the current cycle, 0 to 1: the still frame under reduced motion, where it stood
    // while paused.
    qreal progress() const;

  Q_SIGNALS:
    // The position changed: each frame while ticking, and once whenever it stops or starts.
    void ticked(qreal progress);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void sync();
    void emitProgress();

    QWidget *m_owner;
    MotionGate &m_gate;
    int m_periodMs;
    qreal m_stillProgress;
    bool m_wanted = false;
    qint64 m_pausedAtMs = 0; // the cycle position kept while not ticking
    qreal m_lastProgress = -1;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
