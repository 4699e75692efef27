#pragma once

#include <QWidget>

// A page's "nothing here" state, centred: a light symbol at 28 points, a 13-point line in the
// secondary text colour and an 11-point hint in the tertiary colour, 8 points apart.
class EmptyStateView : public QWidget {
    Q_OBJECT
  public:
    EmptyStateView(const QString &symbol, QWidget *parent = nullptr);
    void setTexts(const QString &title, const QString &hint);
    QString title() const { return m_title; }
    QString hint() const { return m_hint; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QString m_symbol;
    QString m_title;
    QString m_hint;
};
