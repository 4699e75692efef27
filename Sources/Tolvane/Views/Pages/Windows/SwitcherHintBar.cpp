/*
 * Paints one row of key hints, with the window count at the right end over a bottom hairline.
 * setCount and setSummonKey repaint only when the value changes, and the count also becomes the
 * accessible name. paintEvent walks hintTexts() in order, taking each hint's icon from hintSymbols
 * at the same position, so the two lists must keep the same length.
 */
#include "SwitcherHintBar.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// One symbol per hint, in the order hintTexts() returns them.
const char *const hintSymbols[] = {"keyboard", "return", "number"};
} // namespace

SwitcherHintBar::SwitcherHintBar(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(countText());
}

void SwitcherHintBar::setCount(int count) {
    if (count == m_count) return;
    m_count = count;
    setAccessibleName(countText());
    update();
}

void SwitcherHintBar::setSummonKey(const QString &key) {
    if (key == m_summonKey) return;
    m_summonKey = key;
    update();
}

QStringList SwitcherHintBar::hintTexts() const {
    return {m_summonKey + QStringLiteral(" 唤起"), QStringLiteral("↑↓ 选择 · ↩ 切换"),
            QStringLiteral("Ctrl+1–9 直达")};
}

QString SwitcherHintBar::countText() const {
    return QStringLiteral("%1 个窗口").arg(m_count);
}

QSize SwitcherHintBar::sizeHint() const {
    // One 11-point line, 8 px above and below it and the 1 px hairline; the 400 px width is only a
    // preference, since the policy lets the bar expand.
    return {400, int(std::ceil(QFontMetricsF(HalvexFont::system(11)).height())) + 16 + 1};
}

void SwitcherHintBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), HalvexTheme::hairline());
    const QFont font = HalvexFont::system(11);
    const QFontMetricsF metrics(font);
    // The text line is inset 20 px at each side, 8 px at the top and 9 px at the bottom, which
    // keeps it clear of the hairline.
    const QRectF line(20, 8, width() - 40, height() - 17);
    const qreal side = SymbolIcon::sideFor(11);
    painter.setFont(font);
    qreal x = line.left();
    const QStringList texts = hintTexts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SymbolIcon::paint(painter, QRectF(x, line.center().y() - side / 2, side, side),
                          QString::fromLatin1(hintSymbols[i]), 11, HalvexToken::textSecondary());
        x += side + 4;
        const QString &text = texts.at(i);
        const qreal width = metrics.horizontalAdvance(text);
        painter.setPen(HalvexToken::textSecondary());
        painter.drawText(QRectF(x, line.top(), width + 1, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text);
        // Each hint takes its icon, a 4 px gap, its text and 16 px before the next one.
        x += width + 16;
    }
    // The number in the monospaced face, for digits of fixed width; the words in the UI face.
    const QString suffix = QStringLiteral(" 个窗口");
    const qreal suffixWidth = metrics.horizontalAdvance(suffix);
    painter.setPen(HalvexToken::textTertiary());
    // The suffix is drawn right-aligned first, then the number right-aligned in the line shortened
    // by the suffix's width, so the two meet exactly for any number of digits.
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, suffix);
    painter.setFont(HalvexFont::mono(11));
    painter.drawText(line.adjusted(0, 0, -suffixWidth, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(m_count));
}
