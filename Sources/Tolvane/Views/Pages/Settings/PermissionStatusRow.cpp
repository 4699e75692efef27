/*
 * Lays out one permission line and switches it between three displays through setOk. Unknown shows
 * an empty detail with no check and no buttons; granted shows detailOK and the check; not granted
 * shows detailBad and the buttons. setInapplicable overrides all three for good, since setOk
 * returns early once a reason is stored.
 */
#include "PermissionStatusRow.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/SmallTintedButton.h"
#include "Views/Kit/SymbolView.h"
#include "Views/Kit/TextLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PermissionStatusRow::PermissionStatusRow(Texts texts, std::function<void()> primaryAction,
                                         std::function<void()> secondaryAction, QWidget *parent)
    : QWidget(parent), m_texts(std::move(texts)),
      m_detail(new TextLabel(QString(), HalvexFont::system(11), HalvexToken::textSecondary())),
      m_check(new SymbolView(QStringLiteral("checkmark.circle.fill"), 15, HalvexToken::emerald(),
                             QFont::Normal, 18)),
      m_buttons(new QWidget),
      m_primary(makeSmallTintedButton(m_texts.primaryTitle, true, std::move(primaryAction))),
      m_secondary(makeSmallTintedButton(m_texts.secondaryTitle, false, std::move(secondaryAction))) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(8);
    auto *labels = new QVBoxLayout;
    labels->setSpacing(3);
    labels->addWidget(
        new TextLabel(m_texts.title, HalvexFont::system(13, HalvexFont::Medium), HalvexToken::textPrimary()));
    m_detail->setWordWrap(true);
    labels->addWidget(m_detail);
    row->addLayout(labels, 1);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addWidget(m_secondary);
    buttons->addWidget(m_primary);
    row->addWidget(m_buttons, 0, Qt::AlignVCenter);
    // An empty title hides just that button; the container still shows whenever the state is not
    // granted.
    m_primary->setVisible(!m_texts.primaryTitle.isEmpty());
    m_secondary->setVisible(!m_texts.secondaryTitle.isEmpty());
    m_ok = true; // so the first setOk applies
    // The row therefore starts as not granted, showing detailBad and the buttons, until the owner
    // reports a state.
    setOk(false);
}

void PermissionStatusRow::setOk(std::optional<bool> ok) {
    // Optionals compare by presence and value, so nullopt, false and true are three distinct
    // states; repeating one changes nothing.
    if (ok == m_ok || m_inapplicable) return;
    m_ok = ok;
    m_detail->setText(!ok ? QString() : *ok ? m_texts.detailOK : m_texts.detailBad);
    m_check->setVisible(ok == true);
    m_buttons->setVisible(ok == false);
}

void PermissionStatusRow::setInapplicable(const QString &why) {
    m_inapplicable = why;
    m_detail->setText(why);
    m_check->hide();
    m_buttons->hide();
}

QString PermissionStatusRow::detailText() const {
    return m_detail->text();
}
