/*
 * Declares a fixed-square widget that draws one symbol at a given point size, colour and weight.
 */
#pragma once

#include <QColor>
#include <QWidget>

// One symbol drawn centred in a fixed square.
class SymbolView : public QWidget {
    Q_OBJECT
  public:
    // `points` sizes the symbol; `side` is both the width and height of the widget.
    SymbolView(const QString &symbol, qreal points, const QColor &color, QFont::Weight weight, int side,
               QWidget *parent = nullptr);
    void setSymbol(const QString &symbol, const QColor &color);
    QString symbol() const { return m_symbol; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QString m_symbol;
    qreal m_points;
    QColor m_color;
    QFont::Weight m_weight;
};
