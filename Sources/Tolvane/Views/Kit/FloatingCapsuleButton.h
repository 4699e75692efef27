#pragma once

#include "Views/Kit/TacticalButton.h"

#include <functional>

// A small capsule button, 28 high: an icon (10 pt semibold) and a one-line title (11 pt
// semibold), 6 apart, padded 10 sideways, with a soft drop shadow and a hairline border.
// `dark` is the variant for dark surfaces. A click runs `action`.
class FloatingCapsuleButton : public TacticalButton {
    Q_OBJECT
  public:
    FloatingCapsuleButton(const QString &title, const QString &symbol, bool dark,
                          std::function<void()> action, QWidget *parent = nullptr);
    void setTitle(const QString &title);
    QString title() const { return text(); }
    QString symbol() const { return m_symbol; }
    bool isDark() const { return m_dark; }
    QSize sizeHint() const override;

  protected:
    void paintContent(QPainter &painter, const QRectF &rect) override;

  private:
    QFont titleFont() const;

    QString m_symbol;
    bool m_dark;
};
