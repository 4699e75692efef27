/*
 * Paints a labelled spinner whose turning is driven by a TacticalLoopAnimation with a 1000 ms
 * period, under the given MotionGate. Each tick stores a new angle and repaints. paintEvent draws
 * a faint full ring, a bright 100-degree arc at that angle, and the label below it, all centred as
 * one block.
 */
#include "ActivitySpinner.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/TacticalLoopAnimation.h"

#include <QFontMetricsF>
#include <QPainter>

ActivitySpinner::ActivitySpinner(MotionGate &gate, const QString &label, const QColor &labelColor,
                                 QWidget *parent)
    : QWidget(parent), m_label(label), m_labelColor(labelColor),
      m_turn(new TacticalLoopAnimation(this, gate, 1000)) {
    setAccessibleName(label);
    // The progress the loop reports is scaled to degrees, so 0.25 gives 90.
    connect(m_turn, &TacticalLoopAnimation::ticked, this, [this](qreal progress) {
        m_angle = progress * 360;
        update();
    });
    m_turn->setWanted(true);
}

void ActivitySpinner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QFont font = HalvexFont::system(13);
    const qreal side = 20, gap = 8;
    const qreal labelHeight = QFontMetricsF(font).height();
    // Centres the whole block (20-point ring, 8-point gap, one text line) vertically. With a
    // height of 100 and a 16-point line, top is (100 − 44) / 2 = 28.
    const qreal top = (height() - side - gap - labelHeight) / 2;
    const QRectF ring((width() - side) / 2, top, side, side);
    painter.setPen(QPen(withOpacity(HalvexToken::iceCyan(), 0.2), 2.5));
    painter.drawEllipse(ring);
    painter.setPen(QPen(HalvexToken::iceCyan(), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. Negating
    // the angle makes the arc travel clockwise as the progress grows.
    painter.drawArc(ring, qRound(-m_angle * 16), 100 * 16);
    painter.setFont(font);
    painter.setPen(m_labelColor);
    painter.drawText(QRectF(0, top + side + gap, width(), labelHeight), Qt::AlignCenter, m_label);
}
