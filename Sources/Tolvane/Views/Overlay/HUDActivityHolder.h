#pragma once

#include "Services/GitCommit.h"

#include <QHash>
#include <QWidget>

class DarkFadeScroll;
class FloatingCapsuleButton;
class FoldCrossFade;
class QLabel;
class QVBoxLayout;
class TacticalActivityRow;
class TacticalGlassPanel;
class TacticalPanelHeader;

// The overlay's feed holder: folded, a capsule "Git 动态 (n)" at the column's right edge;
// unfolded, a glass panel with the pulsing header and the commits on a timeline (skeleton
// entries while loading, an empty text otherwise). Rows are kept per commit id.
class HUDActivityHolder : public QWidget {
    Q_OBJECT
  public:
    static constexpr int width = 340;
    static constexpr int chrome = 36; // the header

    struct State {
        QList<GitCommit> activity;
        bool isLoading = false;
        bool expanded = true;
        qreal maxListHeight = 0;
    };

    explicit HUDActivityHolder(QWidget *parent = nullptr);
    void setState(const State &state);

    // max(maxListHeight × 0.62, 120).
    static qreal feedHeight(qreal maxListHeight);
    static QString capsuleTitle(int commits);

    // The panel's size, or the column's width by the capsule's height while folded.
    QSize holderSize() const;

    FloatingCapsuleButton *capsule() const { return m_capsule; }
    TacticalGlassPanel *panel() const { return m_panel; }
    TacticalPanelHeader *header() const { return m_header; }
    DarkFadeScroll *scroll() const { return m_scroll; }
    QWidget *skeleton() const { return m_skeleton; }
    QLabel *emptyLabel() const { return m_empty; }
    QList<TacticalActivityRow *> rows() const { return m_order; }

  Q_SIGNALS:
    void commitClicked(const GitCommit &commit);
    void expandedChangeRequested(bool expanded);
    // The holder's size changes while it folds or unfolds.
    void holderSizeChanging();

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void syncRows();
    void relayout();

    State m_state;
    FloatingCapsuleButton *m_capsule;
    FoldCrossFade *m_fold = nullptr;
    TacticalGlassPanel *m_panel;
    TacticalPanelHeader *m_header;
    QWidget *m_body;
    DarkFadeScroll *m_scroll;
    QWidget *m_rowsBox;
    QVBoxLayout *m_rowsLayout;
    QWidget *m_skeleton;
    QLabel *m_empty;
    QHash<QString, TacticalActivityRow *> m_rows;
    QList<TacticalActivityRow *> m_order;
};
