#pragma once

#include <QColor>
#include <QLabel>

// A label in one font and colour, optionally on a filled, bordered rounded shape (a badge, a chip,
// a key cap) with a leading symbol. Padding is the label's contents margins; a radius below 0
// draws a capsule.
class TextLabel : public QLabel {
    Q_OBJECT
  public:
    TextLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setBackground(const QColor &fill, qreal radius, const QColor &border = Qt::transparent);
    // A symbol drawn before the text, `spacing` apart, in the text colour.
    void setSymbol(const QString &symbol, qreal points, qreal spacing);
    // Pads the text by `horizontal` on both sides and makes the label `height` tall.
    void setBadgeMetrics(int horizontal, int height);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor m_color;
    QColor m_fill = Qt::transparent;
    QColor m_border = Qt::transparent;
    qreal m_radius = 0;
    QString m_symbol;
    qreal m_symbolPoints = 0;
    qreal m_symbolSpacing = 0;
};
