#include "ToolbarSearchField.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

// Builds the search group from a magnifier label and a frameless QLineEdit in a padded row, and
// paints the plate behind them itself. The field's base colour is transparent so the plate shows
// through. An event filter on the field tracks its focus so that the plate's border can change
// colour.
ToolbarSearchField::ToolbarSearchField(QWidget *parent) : QWidget(parent), m_field(new QLineEdit(this)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    auto *magnifier = new QLabel(this);
    magnifier->setPixmap(SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), 12,
                                            withOpacity(HalvexToken::iceCyan(), 0.85), SymbolWeight::Medium,
                                            devicePixelRatioF()));
    row->addWidget(magnifier, 0, Qt::AlignVCenter);
    m_field->setFrame(false);
    m_field->setFont(HalvexFont::system(13));
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, HalvexToken::textPrimary());
    palette.setColor(QPalette::PlaceholderText, HalvexToken::textTertiary());
    palette.setColor(QPalette::Highlight, withOpacity(HalvexToken::iceCyan(), 0.35));
    m_field->setPalette(palette);
    m_field->setMinimumWidth(120);
    m_field->setMaximumWidth(220);
    // setFixedWidth overrides the minimum and maximum set just above and pins the field at 160,
    // and with the group's Fixed size policy the toolbar layout never stretches it.
    m_field->setFixedWidth(160);
    m_field->installEventFilter(this);
    row->addWidget(m_field, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool ToolbarSearchField::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The filter only observes. It records FocusIn and FocusOut, repaints, and passes the
        // event on so the field still handles it.
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void ToolbarSearchField::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(plate, 7, 7);
    painter.fillPath(shape, HalvexToken::black(0.35));
    painter.setPen(QPen(m_focused ? withOpacity(HalvexToken::iceCyan(), 0.55) : HalvexTheme::hairline(), 1));
    painter.drawPath(shape);
}
