#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

// A map-layer switch of the toolbar: a check mark and bright text while on, the layer's icon and
// dim text while off. A click flips it (QAbstractButton's checked state) and reports `toggled`.
class TacticalToggleChip : public TacticalControl {
    Q_OBJECT
  public:
    // Room around the chip for its glow while on.
    static constexpr int glowRoom = 6;

    TacticalToggleChip(const QString &offSymbol, QWidget *parent = nullptr);

    // The texts follow the state: `onText`/`offText` label it, `onHelp`/`offHelp` are its tooltip.
    void setTexts(const QString &onText, const QString &offText, const QString &onHelp,
                  const QString &offHelp);
    QString currentText() const { return isChecked() ? m_onText : m_offText; }

  protected:
    QSize visualSize() const override;
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    void syncTexts();

    QString m_offSymbol;
    QString m_onText;
    QString m_offText;
    QString m_onHelp;
    QString m_offHelp;
};
