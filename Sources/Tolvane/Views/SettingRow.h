#pragma once

#include <QWidget>

class SettingsSwitch;

// A preference line: title and subtitle on the left, a switch on the right.
class SettingRow : public QWidget {
    Q_OBJECT
  public:
    SettingRow(const QString &title, const QString &subtitle, bool isOn, QWidget *parent = nullptr);
    bool isOn() const;
    SettingsSwitch *toggle() const { return m_switch; }

  Q_SIGNALS:
    void toggled(bool isOn);

  private:
    SettingsSwitch *m_switch;
};
