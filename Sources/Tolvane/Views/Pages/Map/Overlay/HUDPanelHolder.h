#pragma once

#include <QWidget>

class DarkFadeScroll;
class FloatingCapsuleButton;
class FoldCrossFade;
class MotionGate;
class QLabel;
class QVBoxLayout;
class TacticalGlassPanel;
class TacticalPanelHeader;

// What the overlay's two holders share: folded, a capsule; unfolded, a glass panel with a header
// (title, count, fold button) over a body that shows the scrolling rows, a loading placeholder or
// an empty text. Folding cross-fades the one into the other.
class HUDPanelHolder : public QWidget {
    Q_OBJECT
  public:
    FloatingCapsuleButton *capsule() const { return m_capsule; }
    TacticalGlassPanel *panel() const { return m_panel; }
    TacticalPanelHeader *header() const { return m_header; }
    DarkFadeScroll *scroll() const { return m_scroll; }
    QLabel *emptyLabel() const { return m_empty; }

  Q_SIGNALS:
    void expandedChangeRequested(bool expanded);
    // The holder's size changes while it folds or unfolds.
    void holderSizeChanging();

  protected:
    struct Look {
        int width;
        QString title;
        QString capsuleIcon;
        bool radarPulse;
        qreal fadeStart; // where the list's fading edges begin
        bool autoScroll;
        qreal scrollSpeed;
    };
    HUDPanelHolder(const Look &look, MotionGate &gate, QWidget *parent);

    // Puts `widget` between the header and the body.
    void insertUnderHeader(QWidget *widget);
    QWidget *body() const { return m_body; }
    QWidget *rowsBox() const { return m_rowsBox; }
    QVBoxLayout *rowsLayout() const { return m_rowsLayout; }

    // The count in the capsule's title and the header, and the fold state.
    void showSummary(const QString &capsuleTitle, int count, bool expanded);
    // The rows, or else `placeholder` while loading, or else the empty text.
    void showBody(bool empty, bool isLoading, QWidget *placeholder);
    // The capsule's size or the panel's, and room for both while they swap.
    QSize holderSize(QSize folded, QSize unfolded) const;
    // The capsule at (capsuleX, 0), the panel `chrome` + `bodyHeight` high.
    void placeParts(int capsuleX, int chrome, int bodyHeight);

  private:
    int m_width;
    FloatingCapsuleButton *m_capsule;
    TacticalGlassPanel *m_panel;
    TacticalPanelHeader *m_header;
    QVBoxLayout *m_column;
    QWidget *m_body;
    DarkFadeScroll *m_scroll;
    QWidget *m_rowsBox;
    QVBoxLayout *m_rowsLayout;
    QLabel *m_empty;
    FoldCrossFade *m_fold;
};
