/*
 * Paints a flat translucent fill that stands for a desktop material, chosen by material and
 * activation state. The static fill() holds the one colour table. This widget's paintEvent uses
 * it, and other widgets use it through paint(). Each setter repaints only when the value really
 * changes.
 */
#include "VisualEffectView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

VisualEffectView::VisualEffectView(Material material, BlendingMode blendingMode, State state, QWidget *parent)
    : QWidget(parent), m_material(material), m_blendingMode(blendingMode), m_state(state) {
    // Lets the fill's alpha show whatever lies beneath the widget.
    setAttribute(Qt::WA_TranslucentBackground);
}

void VisualEffectView::setMaterial(Material material) {
    if (material == m_material) return;
    m_material = material;
    update();
}

void VisualEffectView::setBlendingMode(BlendingMode blendingMode) {
    if (blendingMode == m_blendingMode) return;
    m_blendingMode = blendingMode;
    update();
}

void VisualEffectView::setState(State state) {
    if (state == m_state) return;
    m_state = state;
    update();
}

QColor VisualEffectView::fill(Material material, State state) {
    QColor color;
    switch (material) {
    case Material::HudWindow:
        color = QColor(22, 25, 31, 184);
        break;
    case Material::UltraThin:
        color = QColor(30, 34, 42, 92);
        break;
    case Material::ToolTip:
    case Material::Menu:
    case Material::Popover:
        color = QColor(36, 39, 46, 224);
        break;
    case Material::UnderWindowBackground:
    case Material::UnderPageBackground:
    case Material::WindowBackground:
        color = QColor(24, 26, 31, 240);
        break;
    // Titlebar, Sidebar, HeaderView, Sheet, FullScreenUI and ContentBackground all share this
    // fill.
    default:
        color = QColor(32, 35, 41, 200);
        break;
    }
    // An inactive material loses its tint and reads flatter, as on the desktops that blur.
    if (state == State::Inactive) color = QColor(34, 35, 38, color.alpha());
    // Example: an inactive HudWindow keeps its alpha of 184 and becomes (34, 35, 38, 184).
    return color;
}

void VisualEffectView::paint(QPainter &painter, const QPainterPath &shape, Material material, State state) {
    painter.fillPath(shape, fill(material, state));
}

void VisualEffectView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // A fixed Active or Inactive state is used as it is. A following state draws the tinted fill
    // while the window is active and the Inactive fill otherwise.
    const bool active = m_state != State::FollowsWindowActiveState || isActiveWindow();
    painter.fillRect(rect(), fill(m_material, active ? m_state : State::Inactive));
}

void VisualEffectView::changeEvent(QEvent *event) {
    // Only a widget that follows the window's state needs a repaint when activation changes.
    if (event->type() == QEvent::ActivationChange && m_state == State::FollowsWindowActiveState) update();
    QWidget::changeEvent(event);
}
