#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class PaintedButton;
class SymbolView;
class TextLabel;

// One permission line: title and the detail for its state; a green check when granted, otherwise
// the buttons secondaryTitle (bordered) and primaryTitle (filled), small and tinted ice cyan. While
// the state is not known yet the row shows its title alone.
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
    void setOk(std::optional<bool> ok);
    bool isOk() const { return m_ok.value_or(false); }
    QString detailText() const;
    PaintedButton *primaryButton() const { return m_primary; }
    PaintedButton *secondaryButton() const { return m_secondary; }

  private:
    Texts m_texts;
    std::optional<bool> m_ok;
    TextLabel *m_detail;
    SymbolView *m_check;
    QWidget *m_buttons;
    PaintedButton *m_primary;
    PaintedButton *m_secondary;
};
