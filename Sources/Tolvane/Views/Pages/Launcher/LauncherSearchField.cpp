/*
 * Builds the search group as a glass card row: a magnifier symbol, a frameless line edit with a
 * transparent base and themed text colours, and a Ctrl+K hint badge. The card filters its own line
 * edit's events. Escape drops the focus instead of reaching the edit, and focus in or out is
 * re-emitted as focusChanged.
 */
#include "LauncherSearchField.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/SymbolView.h"
#include "Views/Kit/TextLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

LauncherSearchField::LauncherSearchField(QWidget *parent) : LauncherGlassCard(parent), m_edit(new QLineEdit) {
    // Matches the 44-high row of the launcher's top row.
    setFixedHeight(44);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // as wide as its content, never more
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    row->addWidget(new SymbolView(QStringLiteral("magnifyingglass"), 11, HalvexToken::textSecondary(),
                                  QFont::Medium, 14));

    m_edit->setPlaceholderText(QStringLiteral("搜索动作 / 协议 / 场景"));
    m_edit->setAccessibleName(QStringLiteral("搜索动作"));
    m_edit->setFrame(false);
    // Only a click or Ctrl+K focuses it: the page starts with the arrows on the tiles.
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->setFont(HalvexFont::system(13));
    // Its ideal width; the top row has room for it down to the smallest window.
    m_edit->setFixedWidth(180);
    QPalette palette = m_edit->palette();
    // A transparent base lets the glass card's fill show behind the text.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, HalvexToken::textPrimary());
    palette.setColor(QPalette::PlaceholderText, HalvexToken::textTertiary());
    m_edit->setPalette(palette);
    // Without this filter the card would not see the edit's keys and focus changes in eventFilter.
    m_edit->installEventFilter(this);
    row->addWidget(m_edit);

    auto *hint = new TextLabel(QStringLiteral("Ctrl+K"), HalvexFont::mono(10, HalvexFont::Semibold),
                               HalvexToken::textMuted());
    hint->setBackground(HalvexToken::surface(), 4);
    hint->setBadgeMetrics(5, 18);
    row->addWidget(hint);
}

bool LauncherSearchField::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Escape is consumed, so the edit never gets it. clearFocus then causes a FocusOut,
            // which emits focusChanged(false).
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                m_edit->clearFocus();
                return true;
            }
            break;
        case QEvent::FocusIn:
            Q_EMIT focusChanged(true);
            break;
        case QEvent::FocusOut:
            Q_EMIT focusChanged(false);
            break;
        default:
            break;
        }
    }
    // Every event, including the focus events above, still goes to the base filter; only Escape
    // returns early.
    return LauncherGlassCard::eventFilter(watched, event);
}
