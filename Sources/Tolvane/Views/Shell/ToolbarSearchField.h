#pragma once

#include <QWidget>

class QLineEdit;

// The page toolbar's search group: a magnifier and a borderless one-line field on a rounded dark
// plate whose 1-point border turns ice cyan while the field has the keyboard focus.
class ToolbarSearchField : public QWidget {
    Q_OBJECT
  public:
    explicit ToolbarSearchField(QWidget *parent = nullptr);
    QLineEdit *lineEdit() const { return m_field; }
    bool searchFocused() const { return m_focused; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QLineEdit *m_field;
    bool m_focused = false;
};
