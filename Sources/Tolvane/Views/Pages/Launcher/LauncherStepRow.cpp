/*
 * Shows one checklist step. The main line holds a check symbol, a zero-padded number aligned to
 * the title's baseline, the wrapping title and an optional warning-tinted note. When the step has
 * a command, a dark box below shows it, selectable and capped at three lines, with a copy button.
 * A left press and release both inside the main line emit toggleRequested, and the copy button
 * emits copyRequested with the full command. setChecked changes only how the row looks and reads;
 * the owner decides when to call it.
 */
#include "LauncherStepRow.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/HairlineBox.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/SymbolView.h"
#include "Views/Kit/TextLabel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// Unset and empty count the same, so an empty note or command adds no widget.
bool present(const std::optional<QString> &text) {
    return text && !text->isEmpty();
}
} // namespace

LauncherStepRow::LauncherStepRow(int number, const LauncherStep &step, QWidget *parent)
    : QWidget(parent), m_step(step), m_mainLine(new QWidget),
      m_check(new SymbolView(QStringLiteral("circle"), 14, HalvexToken::textTertiary(), QFont::DemiBold, 18)),
      m_title(
          new TextLabel(step.title, HalvexFont::system(12, HalvexFont::Medium), HalvexToken::textPrimary())) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    // The accessible name starts as the bare title; setChecked later adds the checked prefix.
    m_mainLine->setAccessibleName(step.title);
    m_mainLine->setCursor(Qt::PointingHandCursor);
    auto *line = new QHBoxLayout(m_mainLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(m_check, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    // The number is zero-padded to two digits, so 3 shows "03" and 12 shows "12"; three-digit
    // numbers print in full.
    auto *numberLabel = new TextLabel(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')),
                                      HalvexFont::system(10, HalvexFont::Bold), HalvexToken::textMuted());
    numberLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The number sits on the title's first baseline.
    const int baselineShift =
        QFontMetrics(m_title->font()).ascent() - QFontMetrics(numberLabel->font()).ascent();
    numberLabel->setContentsMargins(0, qMax(0, baselineShift), 0, 0);
    titleLine->addWidget(numberLabel, 0, Qt::AlignTop);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titleLine->addWidget(m_title, 1, Qt::AlignTop);
    text->addLayout(titleLine);
    if (present(step.note)) {
        auto *note =
            new TextLabel(*step.note, HalvexFont::system(10), withOpacity(HalvexToken::warning(), 0.9));
        note->setWordWrap(true);
        note->setBackground(withOpacity(HalvexToken::warning(), 0.12), 4);
        note->setContentsMargins(6, 3, 6, 3);
        // The Maximum horizontal policy keeps the note no wider than its text, which the left
        // alignment then holds at the start of the column.
        note->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        text->addWidget(note, 0, Qt::AlignLeft);
    }
    line->addLayout(text, 1);
    column->addWidget(m_mainLine);

    if (present(step.command)) {
        auto *box = new HairlineBox(HalvexToken::black(0.35));
        auto *boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(8, 8, 8, 8);
        boxRow->setSpacing(6);
        auto *command = new TextLabel(*step.command, HalvexFont::mono(10), HalvexToken::textSecondary());
        command->setWordWrap(true);
        command->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        command->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Only about three lines of the command show; the copy button still hands over all of it.
        command->setMaximumHeight(3 * QFontMetrics(command->font()).lineSpacing());
        // Ignored keeps the command's width hint from widening the row; the label takes the width
        // it is given and wraps inside it.
        command->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        boxRow->addWidget(command, 1, Qt::AlignTop);
        m_copy = new PaintedButton(QStringLiteral("复制命令"), [](QPainter &painter, const QRectF &rect,
                                                                  const PaintedButton &button) {
            SymbolIcon::paint(painter, rect, QStringLiteral("doc.on.doc"), 9,
                              button.isHovered() ? HalvexToken::textSecondary() : HalvexToken::textTertiary(),
                              SymbolWeight::Semibold);
        });
        m_copy->setFixedSize(14, 14);
        boxRow->addWidget(m_copy, 0, Qt::AlignTop);
        // Emits the stored command text. m_copy stays null for steps without a command.
        connect(m_copy, &QAbstractButton::clicked, this, [this] { Q_EMIT copyRequested(*m_step.command); });
        auto *indent = new QHBoxLayout;
        indent->setContentsMargins(26, 0, 0, 0);
        indent->addWidget(box);
        column->addLayout(indent);
    }
}

QString LauncherStepRow::checkSymbol() const {
    return m_check->symbol();
}

void LauncherStepRow::setChecked(bool checked) {
    // Setting the current state again is a no-op. Otherwise the symbol, its colour, the
    // strike-through and the title colour all follow the new state.
    if (checked == m_checked) return;
    m_checked = checked;
    m_check->setSymbol(checked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                       checked ? HalvexToken::signal() : HalvexToken::textTertiary());
    QFont font = m_title->font();
    font.setStrikeOut(checked);
    m_title->setFont(font);
    m_title->setColor(checked ? HalvexToken::textMuted() : HalvexToken::textPrimary());
    // Said, not only struck through: a screen reader (and a test) hears the tick.
    m_mainLine->setAccessibleName(checked ? QStringLiteral("已勾选：") + m_step.title : m_step.title);
}

// Qt sends the release only to the widget that accepted the press. Presses with other buttons, or
// outside the main line, stay unaccepted and pass to the parent.
void LauncherStepRow::mousePressEvent(QMouseEvent *event) {
    // Taking the press on the main line is what delivers its release here.
    event->setAccepted(event->button() == Qt::LeftButton &&
                       m_mainLine->geometry().contains(event->position().toPoint()));
}

// Both ends of the click must land in the main line, so a drag out of it before release does not
// toggle.
void LauncherStepRow::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && m_mainLine->geometry().contains(event->position().toPoint()))
        Q_EMIT toggleRequested();
}

void LauncherStepRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 8, 8);
    painter.fillPath(shape, HalvexToken::surface());
    painter.setPen(QPen(HalvexToken::borderHairline(), 0.5));
    painter.drawPath(shape);
}
