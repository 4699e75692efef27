#pragma once

#include "Services/GitCommit.h"
#include "Views/Kit/KeyedRows.h"
#include "Views/Pages/Map/Overlay/HUDPanelHolder.h"

class TacticalActivityRow;

// The overlay's feed holder: folded, a capsule "Git 动态 (n)" at the column's right edge;
// unfolded, a glass panel with the pulsing header and the commits on a timeline (skeleton
// entries while loading, an empty text otherwise). Rows are kept per commit id.
class HUDActivityHolder : public HUDPanelHolder {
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

    explicit HUDActivityHolder(MotionGate &gate, QWidget *parent = nullptr);
    void setState(const State &state);

    // max(maxListHeight × 0.62, 120).
    static qreal feedHeight(qreal maxListHeight);
    static QString capsuleTitle(int commits);

    // The panel's size, or the column's width by the capsule's height while folded.
    QSize holderSize() const;

    QWidget *skeleton() const { return m_skeleton; }
    QList<TacticalActivityRow *> rows() const { return m_rows.order(); }

  Q_SIGNALS:
    void commitClicked(const GitCommit &commit);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void syncRows();
    void relayout();

    State m_state;
    QWidget *m_skeleton;
    KeyedRows<QString, TacticalActivityRow> m_rows;
};
