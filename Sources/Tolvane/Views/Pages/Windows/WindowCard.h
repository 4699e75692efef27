#pragma once

#include "Services/OpenWindowItem.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QVariantAnimation>
#include <optional>

class IconLoader;

// One window of the windows page: the application icon (with its slot number badge for the first nine
// cards; a placeholder until the loader has decoded it), the title in up to two lines, the owner and the
// size, and the trailing Ctrl+N mark. The switcher's selection has a cyan fill and border; hover lifts the
// shadow. The widget reaches `bleed` points beyond the card on every side for its shadow; only the card
// itself takes clicks.
class WindowCard : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int bleed = 16;

    WindowCard(const OpenWindowItem &item, IconLoader &icons, QWidget *parent = nullptr);
    void setItem(const OpenWindowItem &item);
    const OpenWindowItem &item() const { return m_item; }
    // The application's icon as drawn; null while the placeholder shows.
    const QPixmap &icon() const { return m_icon; }
    void setSlot(std::optional<int> slot);
    std::optional<int> slot() const { return m_slot; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool hovering() const { return m_hovering; }
    // The card's rectangle inside the widget.
    QRectF cardRect() const;
    // The trailing mark: "Ctrl+N" with a slot, empty without one.
    QString trailingMark() const;

    bool hasHeightForWidth() const override { return true; }
    // For a card `width` wide, the widget's height (bleed included).
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {300 + 2 * bleed, heightForWidth(300)}; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

  private:
    void takeIcon();
    void setHovering(bool hovering);
    static void easeTo(QVariantAnimation &animation, qreal target);
    qreal textWidth(qreal cardWidth) const;
    const QPixmap &shadow(const QRectF &card, qreal radius, qreal opacity);

    IconLoader &m_icons;
    OpenWindowItem m_item;
    bool m_iconAsked = false;
    std::optional<int> m_slot;
    bool m_selected = false;
    bool m_hovering = false;
    QPixmap m_icon;
    QVariantAnimation m_press;      // 1 … 0.985
    QVariantAnimation m_hoverEase;  // 0 away … 1 over
    QVariantAnimation m_selectEase; // 0 … 1 selected
    QPixmap m_shadow;
    QString m_shadowKey;
};
