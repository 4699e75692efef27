/*
 * Shows how the drawer's action last ran: a coloured dot with a status line and, when the outcome
 * carries output, a fixed-height, read-only output box. setOutcome() keeps its own copy and
 * redraws only when the outcome differs. refreshTime() rebuilds just the status line, so the
 * drawer's minute clock can age the time. statusText() and outputText() return empty while their
 * parts are hidden.
 */
#include "LauncherOutcomeView.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/HairlineBox.h"
#include "Views/Kit/StatusDot.h"
#include "Views/Kit/TextLabel.h"
#include "Views/Pages/Launcher/LauncherRelativeTime.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

LauncherOutcomeView::LauncherOutcomeView(QWidget *parent)
    : QWidget(parent), m_dot(new StatusDot(6, HalvexToken::emerald())),
      m_status(new TextLabel(QString(), HalvexFont::system(10, HalvexFont::Semibold),
                             HalvexToken::textSecondary())),
      m_outputBox(new HairlineBox(HalvexToken::black(0.35))), m_output(new QPlainTextEdit) {
    // As tall as what it shows: the steps above take the rest of the drawer.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 8, 14, 10);
    column->setSpacing(6);
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    statusRow->addWidget(m_dot, 0, Qt::AlignVCenter);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setMinimumWidth(40);
    statusRow->addWidget(m_status, 1);
    column->addLayout(statusRow);

    auto *box = new QVBoxLayout(m_outputBox);
    box->setContentsMargins(6, 4, 4, 4);
    m_output->setReadOnly(true);
    m_output->setFrameShape(QFrame::NoFrame);
    m_output->setFont(HalvexFont::mono(10));
    m_output->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_output->setAccessibleName(QStringLiteral("上次输出"));
    m_output->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = m_output->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, HalvexToken::textSecondary());
    m_output->setPalette(palette);
    m_output->viewport()->setAutoFillBackground(false);
    box->addWidget(m_output);
    m_outputBox->setFixedHeight(outputHeight);
    column->addWidget(m_outputBox);
    setOutcome(std::nullopt);
}

void LauncherOutcomeView::setOutcome(const std::optional<LauncherOutcome> &outcome) {
    // Visibility is set before the equality check, so it always matches whether an outcome exists,
    // even when nothing else changes.
    setHidden(!outcome);
    // Skipping an equal outcome keeps the output's scroll position when the drawer's refresh()
    // sends the same outcome again.
    if (outcome == m_outcome) return;
    m_outcome = outcome;
    if (!outcome) return;
    const QColor tone = outcome->succeeded ? HalvexToken::emerald() : HalvexToken::warning();
    m_dot->setColor(tone);
    m_status->setColor(tone);
    // No output at all hides the box; output that is present but empty shows a placeholder
    // instead.
    m_outputBox->setVisible(outcome->output.has_value());
    if (outcome->output) {
        // Plain text: whatever the snippet printed is shown, never interpreted.
        QString text = outcome->output->isEmpty() ? QStringLiteral("（没有输出）") : *outcome->output;
        // When the output was cut, a first line notes that only its last part was kept.
        if (outcome->outputCut) text.prepend(QStringLiteral("…（只保留最后一段输出）\n"));
        m_output->setPlainText(text);
        m_output->moveCursor(QTextCursor::End); // the end of the output says how it ended
        m_output->ensureCursorVisible();
    }
    refreshTime();
}

void LauncherOutcomeView::refreshTime() {
    if (!m_outcome) return;
    // Builds "上次结果 · <age> · <summary>", with the age measured from the outcome's time to the
    // current UTC time.
    m_status->setText(QStringLiteral("上次结果 · ") +
                      LauncherRelativeTime::phrase(m_outcome->at, QDateTime::currentDateTimeUtc()) +
                      QStringLiteral(" · ") + m_outcome->summary);
}

QString LauncherOutcomeView::statusText() const {
    return isHidden() ? QString() : m_status->text();
}

QString LauncherOutcomeView::outputText() const {
    return isHidden() || m_outputBox->isHidden() ? QString() : m_output->toPlainText();
}
