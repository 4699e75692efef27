#pragma once

#include <QColor>
#include <QCursor>
#include <QObject>
#include <QVariantAnimation>

class QWidget;

// Hover feedback for any widget: while the pointer is over it, `hovering` is true, the widget's
// colours gain 0.08 of brightness (eased out over 0.12 s; apply brighten() to them while
// painting) and the pointer is a pointing hand; the widget's previous cursor returns on leave.
// Repeated enter (or leave) reports change nothing. The object is a child of the widget.
class TacticalHoverCursorModifier : public QObject {
    Q_OBJECT
  public:
    static constexpr qreal hoverBrightness = 0.08;

    explicit TacticalHoverCursorModifier(QWidget *view);
    bool hovering() const { return m_hovering; }
    // The current brightness increase, 0 … 0.08.
    qreal brightness() const { return m_brightness; }
    // The eased hover state, 0 (away) … 1 (over), for widgets that fade in a hover look.
    qreal progress() const { return m_brightness / hoverBrightness; }
    // The colour with the current brightness added to each of its RGB components.
    QColor brighten(const QColor &color) const;
    // How often the pointing hand was set and how often the previous cursor came back.
    int cursorPushes() const { return m_pushes; }
    int cursorPops() const { return m_pops; }

  Q_SIGNALS:
    void hoveringChanged(bool hovering);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void setHovering(bool hovering);

    QWidget *m_view;
    QVariantAnimation m_animation;
    bool m_hovering = false;
    qreal m_brightness = 0;
    bool m_hadOwnCursor = false;
    QCursor m_previousCursor;
    int m_pushes = 0;
    int m_pops = 0;
};
