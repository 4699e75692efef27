#pragma once

#include <QWidget>

class QVBoxLayout;

// The settings page's card: a rounded rectangle of radius 11 in the pure content background with
// a soft shadow (black at 0.28, radius 10, 3 down) and a hairline edge; content is not clipped.
class CardChrome : public QWidget {
    Q_OBJECT
  public:
    explicit CardChrome(QWidget *parent = nullptr);
    // Fills `owner` (a card of its own on the page) with one card whose column starts with `title`;
    // the rest of the card goes into the column returned.
    static QVBoxLayout *fillWithTitledCard(QWidget &owner, const QString &title, int spacing);

  protected:
    void paintEvent(QPaintEvent *event) override;
};
