/*
 * Builds a preference row around a SettingsSwitch and re-emits only the user's clicks on it as
 * toggled; the other methods read or write the child widgets directly.
 */
#include "SettingRow.h"

#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/TextLabel.h"
#include "Views/Pages/Settings/SettingsSwitch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

SettingRow::SettingRow(const QString &title, const QString &subtitle, bool isOn, QWidget *parent)
    : QWidget(parent), m_row(new QHBoxLayout(this)),
      m_subtitle(new TextLabel(subtitle, HalvexFont::system(11), HalvexToken::textSecondary())),
      m_switch(new SettingsSwitch(HalvexToken::iceCyan())) {
    m_row->setContentsMargins(14, 10, 14, 10);
    m_row->setSpacing(8);
    auto *labels = new QVBoxLayout;
    labels->setSpacing(3);
    labels->addWidget(
        new TextLabel(title, HalvexFont::system(13, HalvexFont::Medium), HalvexToken::textPrimary()));
    m_subtitle->setWordWrap(true);
    labels->addWidget(m_subtitle);
    m_row->addLayout(labels, 1);
    m_switch->setChecked(isOn);
    // The switch is announced by the row's title.
    m_switch->setAccessibleName(title);
    m_row->addWidget(m_switch, 0, Qt::AlignVCenter);
    // clicked, not toggled: only the user's own flips count, never setOn().
    connect(m_switch, &QAbstractButton::clicked, this, &SettingRow::toggled);
}

bool SettingRow::isOn() const {
    return m_switch->isChecked();
}

void SettingRow::setOn(bool on) {
    m_switch->setChecked(on);
}

QString SettingRow::subtitle() const {
    return m_subtitle->text();
}

void SettingRow::setSubtitle(const QString &subtitle) {
    m_subtitle->setText(subtitle);
}

void SettingRow::addAccessory(QWidget *widget) {
    // Inserts at the switch's current index, which pushes the switch right, so several accessories
    // keep their call order: after adding A then B, the row reads labels, A, B, switch.
    m_row->insertWidget(m_row->indexOf(m_switch), widget, 0, Qt::AlignVCenter);
}
