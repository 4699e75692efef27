#pragma once

#include <QWidget>

class QBoxLayout;
class QPushButton;

// The frame the windows page's permission banners share: an orange-tinted band with a hairline
// below, holding a 14-point orange symbol, a title with a detail line, and small cyan buttons at
// the trailing end.
class PermissionBanner : public QWidget {
    Q_OBJECT
  public:
    QString title() const { return m_title; }
    QString detail() const { return m_detail; }

  protected:
    // topAligned: the row aligns its items at the top (a long detail wraps), else centres them.
    PermissionBanner(const QString &symbol, const QString &title, const QString &detail, bool topAligned,
                     QWidget *parent);
    // Bordered, or filled and prominent.
    QPushButton *addButton(const QString &text, bool prominent);
    void paintEvent(QPaintEvent *event) override;

  private:
    QString m_title;
    QString m_detail;
    QBoxLayout *m_buttons;
    bool m_topAligned;
};
