#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class PaintedButton;
class SymbolView;
class TextLabel;

// One permission line: title and the detail for its state; a green check when granted, otherwise
// the buttons secondaryTitle (bordered) and primaryTitle (filled), small and tinted ice cyan (an
// empty title: no such button). While the state is not known yet the row shows its title alone.
// A row whose grant adds nothing on this session says why, without a check or a button.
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
    // The grant adds nothing here: `why` replaces the detail for good.
    void setInapplicable(const QString &why);
    bool isInapplicable() const { return m_inapplicable.has_value(); }
    bool isOk() const { return m_ok.value_or(false); }
    QString detailText() const;
    PaintedButton *primaryButton() const { return m_primary; }
    PaintedButton *secondaryButton() const { return m_secondary; }

  private:
    Texts m_texts;
    std::optional<bool> m_ok;
    std::optional<QString> m_inapplicable;
    TextLabel *m_detail;
    SymbolView *m_check;
    QWidget *m_buttons;
    PaintedButton *m_primary;
    PaintedButton *m_secondary;
};
