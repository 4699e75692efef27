#pragma once

#include "Views/Kit/TacticalHoverCursorModifier.h"
#include "Views/Kit/TacticalPressableStyle.h"

#include <QAbstractButton>

// A custom-painted button with both interaction decorations applied (press scale, hover
// brightness and pointing hand): what `tacticalInteractive()` makes of a button, for every page.
// Subclasses paint their label in paintContent(); the press scale is already applied to the
// painter, and brighten() gives a colour its current hover brightness.
class TacticalButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit TacticalButton(QWidget *parent = nullptr);
    const TacticalPressableStyle &pressStyle() const { return *m_press; }
    const TacticalHoverCursorModifier &hover() const { return *m_hover; }

  protected:
    virtual void paintContent(QPainter &painter, const QRectF &rect) = 0;
    QColor brighten(const QColor &color) const { return m_hover->brighten(color); }
    void paintEvent(QPaintEvent *event) final;

  private:
    TacticalPressableStyle *m_press;
    TacticalHoverCursorModifier *m_hover;
};
