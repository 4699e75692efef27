#pragma once

#include <QWidget>

// A plain stand-in page showing only its title, clear of the rail's leading room.
class PagePlaceholder : public QWidget {
    Q_OBJECT
  public:
    explicit PagePlaceholder(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }
    void setChromeLeading(int leading);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QString m_title;
    int m_leading = 0;
};
