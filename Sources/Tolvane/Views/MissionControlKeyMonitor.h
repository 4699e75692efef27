#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;

// The map page's keys: Ctrl+K (with any other modifiers), and without modifiers ↑, ↓, Return,
// keypad Enter and Escape. While attached it sees every key press of the program before its
// widgets do (an event filter on the application, acting on the delivery to the top-level window)
// and swallows the keys it uses. The page attaches it only while it is displayed, so the windows
// page's switcher keys never meet it.
class MissionControlKeyMonitor : public QObject {
    Q_OBJECT
  public:
    enum class Action { none, commandK, arrowDown, arrowUp, enter, escape };

    std::function<void()> onCommandK;
    std::function<void(int step)> onArrow;
    std::function<void()> onEnter;
    std::function<void()> onEscape;

    using QObject::QObject;
    ~MissionControlKeyMonitor() override;

    // Replaces any earlier installation.
    void attach();
    void detach();
    bool isAttached() const { return m_attached; }

    // What a key press means on the map page; Action::none passes it on.
    static Action route(int key, Qt::KeyboardModifiers modifiers);
    // Runs the callback of a press; true when the press is swallowed.
    bool handle(int key, Qt::KeyboardModifiers modifiers);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool m_attached = false;
};
