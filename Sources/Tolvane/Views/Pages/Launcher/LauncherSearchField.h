#pragma once

#include "Views/Pages/Launcher/LauncherGlassCard.h"

class QLineEdit;

// The launcher's search group on glass: magnifier, the field "搜索动作 / 协议 / 场景" (180 wide) and the
// "Ctrl+K" hint. Escape in the field gives the focus up.
class LauncherSearchField : public LauncherGlassCard {
    Q_OBJECT
  public:
    explicit LauncherSearchField(QWidget *parent = nullptr);
    QLineEdit *lineEdit() const { return m_edit; }

  Q_SIGNALS:
    void focusChanged(bool focused);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QLineEdit *m_edit;
};
