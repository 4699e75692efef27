#pragma once

#include <QWidget>
#include <functional>

class PaintedButton;
class SymbolView;
class TextLabel;

// One permission line: title and the detail for its state; a green check when granted, otherwise
// the buttons secondaryTitle (bordered) and primaryTitle (filled), small and tinted ice cyan.
class PermissionStatusRow : public QWidget {
    Q_OBJECT
  public:
    struct Texts {
        QString title;
        QString detailOK;
        QString detailBad;
        QString primaryTitle;
        QString secondaryTitle;
    };

    PermissionStatusRow(Texts texts, std::function<void()> primaryAction,
                        std::function<void()> secondaryAction, QWidget *parent = nullptr);
    void setOk(bool ok);
    bool isOk() const { return m_ok; }
    QString detailText() const;
    PaintedButton *primaryButton() const { return m_primary; }
    PaintedButton *secondaryButton() const { return m_secondary; }

  private:
    Texts m_texts;
    bool m_ok = false;
    TextLabel *m_detail;
    SymbolView *m_check;
    QWidget *m_buttons;
    PaintedButton *m_primary;
    PaintedButton *m_secondary;
};
