#pragma once

#include "Services/LauncherAction.h"

#include <QAbstractButton>
#include <QVariantAnimation>

class PaintedButton;

// One action tile: protocol icon and label, badge, name, two lines of summary, context, count and
// a small trigger button ("触发", or "查看步骤" for a checklist). Clicking the tile anywhere else
// selects it. The selected tile has a blue rim (its glow is drawn by the grid behind it); a tile
// is slightly dimmed unless hovered or selected. At least 132 high.
class LauncherTileCard : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int minimumTileHeight = 132;

    explicit LauncherTileCard(QWidget *parent = nullptr);
    void setAction(const LauncherAction &action);
    const LauncherAction &action() const { return m_action; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setFlashing(bool flashing);
    bool isFlashing() const { return m_flashing; }
    PaintedButton *triggerButton() const { return m_trigger; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {220, heightForWidth(220)}; }

  Q_SIGNALS:
    void selectRequested();
    void triggerRequested();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    void animateEmphasis();
    void placeTrigger();
    QString triggerTitle() const;

    LauncherAction m_action;
    bool m_selected = false;
    bool m_flashing = false;
    bool m_hovering = false;
    qreal m_emphasis = 0; // 0 dimmed … 1 hovered or selected
    QVariantAnimation m_emphasisAnimation;
    PaintedButton *m_trigger;
};
