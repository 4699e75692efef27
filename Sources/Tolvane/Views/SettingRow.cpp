/*
 * Builds one settings row from a title, a wrapping subtitle and a cyan switch, and re-emits the
 * switch's toggled signal as the row's own.
 */
#include "SettingRow.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/SettingsSwitch.h"
#include "Views/TextLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SettingRow::SettingRow(const QString &title, const QString &subtitle, bool isOn, QWidget *parent)
    : QWidget(parent), m_switch(new SettingsSwitch(HalvexToken::iceCyan())) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    auto *labels = new QVBoxLayout;
    labels->setSpacing(3);
    labels->addWidget(
        new TextLabel(title, HalvexFont::system(13, HalvexFont::Medium), HalvexToken::textPrimary()));
    auto *detail = new TextLabel(subtitle, HalvexFont::system(11), HalvexToken::textSecondary());
    detail->setWordWrap(true);
    labels->addWidget(detail);
    // Stretch 1 gives the labels all spare width, so the switch keeps its size at the right edge.
    row->addLayout(labels, 1);
    m_switch->setChecked(isOn);
    // The switch is read out by the row's title.
    m_switch->setAccessibleName(title);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    // Signal-to-signal connection: each toggle of the switch, by click or by setChecked, re-emits
    // toggled with the new state; the setChecked above runs before this connect, so the initial
    // state reaches no listener.
    connect(m_switch, &QAbstractButton::toggled, this, &SettingRow::toggled);
}

bool SettingRow::isOn() const {
    return m_switch->isChecked();
}
