#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

#include <optional>

// An action button of the heads-up display in one of three styles: `primary` (cyan, glowing),
// `muted` (for an action that cannot run) and `ghost` (a dark square, for closing). A disabled
// button is drawn at 0.55 opacity.
class TacticalHUDActionButton : public TacticalControl {
    Q_OBJECT
  public:
    enum class Style { primary, muted, ghost };
    Q_ENUM(Style)

    // Room around the button for the primary style's glow; siblings may overlap it.
    static constexpr int glowRoom = 6;

    explicit TacticalHUDActionButton(QWidget *parent = nullptr);
    TacticalHUDActionButton(const QString &title, const std::optional<QString> &icon, Style style,
                            QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setIcon(const std::optional<QString> &icon);
    void setStyle(Style style);
    QString title() const { return m_title; }
    std::optional<QString> icon() const { return m_icon; }
    Style style() const { return m_style; }

  protected:
    QSize visualSize() const override;
    void paintContent(QPainter &painter, const QRectF &visual) override;
    bool event(QEvent *event) override;

  private:
    void relayout();

    QString m_title;
    std::optional<QString> m_icon;
    Style m_style = Style::primary;
};
