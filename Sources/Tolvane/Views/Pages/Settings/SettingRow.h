#pragma once

#include <QWidget>

class QHBoxLayout;
class SettingsSwitch;
class TextLabel;

// A preference line: title and subtitle on the left, a switch on the right (after any accessories).
class SettingRow : public QWidget {
    Q_OBJECT
  public:
    SettingRow(const QString &title, const QString &subtitle, bool isOn, QWidget *parent = nullptr);
    bool isOn() const;
    // Shows `on` without emitting toggled (the value changed elsewhere).
    void setOn(bool on);
    QString subtitle() const;
    void setSubtitle(const QString &subtitle);
    // Puts `widget` just before the switch.
    void addAccessory(QWidget *widget);
    SettingsSwitch *toggle() const { return m_switch; }

  Q_SIGNALS:
    // The user flipped the switch.
    void toggled(bool isOn);

  private:
    QHBoxLayout *m_row;
    TextLabel *m_subtitle;
    SettingsSwitch *m_switch;
};
