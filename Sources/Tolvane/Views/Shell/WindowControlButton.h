#pragma once

#include <QAbstractButton>

class TacticalHoverCursorModifier;

// One of the small round close / minimise / zoom controls at the window's top-left, standing in
// for the title-bar buttons of a frameless window: coloured while the window is active, grey
// otherwise, with its mark shown under the pointer.
class WindowControlButton : public QAbstractButton {
    Q_OBJECT
  public:
    enum class Kind { close, minimize, zoom };
    static constexpr int diameter = 12;

    explicit WindowControlButton(Kind kind, QWidget *parent = nullptr);
    Kind kind() const { return m_kind; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

  private:
    Kind m_kind;
    TacticalHoverCursorModifier *m_hover;
};
