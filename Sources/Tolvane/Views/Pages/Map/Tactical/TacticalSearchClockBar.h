#pragma once

#include "Views/Pages/Map/Tactical/TacticalLayerCache.h"

#include <QTimer>
#include <QWidget>
#include <optional>

class MotionGate;
class QLineEdit;
class QVariantAnimation;

// The map page's search bar with a running clock. Every change of the search text, typed or set,
// asks for validation; the page answers with a hint. Changes of the focus and resign tokens move
// the keyboard focus into or out of the field; the tokens present when the bar appears do nothing.
class TacticalSearchClockBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int barHeight = 44;

    explicit TacticalSearchClockBar(MotionGate &gate, QWidget *parent = nullptr);

    void setSearchText(const QString &text);
    QString searchText() const { return m_text; }
    void setSearchHint(const std::optional<QString> &hint);
    std::optional<QString> searchHint() const { return m_hint; }
    void setFocusToken(int token);
    void setResignToken(int token);
    int focusToken() const { return m_focusToken; }
    int resignToken() const { return m_resignToken; }

    bool isSearchFocused() const;
    // The hint's opacity while it fades in (to 1) or out (to 0).
    qreal hintOpacity() const { return m_hintOpacity; }
    // A hint is a warning when it says "无" (nothing matched).
    static bool isWarningHint(const std::optional<QString> &hint);
    // The clock's text for `time` ("HH:mm:ss", 24-hour).
    static QString clockText(const QTime &time);
    bool isClockRunning() const { return m_clock.isActive(); }
    QLineEdit *searchField() const { return m_field; }

    QSize sizeHint() const override { return {340, barHeight}; }

  Q_SIGNALS:
    // The user changed the text (the binding's write side).
    void searchTextEdited(const QString &text);
    // Any change of the text, typed or set from outside.
    void validateSearch(const QString &text);
    void searchFocusedChanged(bool focused);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void onFieldTextChanged(const QString &text);
    void layoutField();
    // The clock ticks while the bar is shown and someone can see the window.
    void syncClock();
    void scheduleClockTick();
    QRectF searchSection() const;
    QRectF clockRect() const;
    qreal hintWidth() const;

    MotionGate &m_gate;
    QLineEdit *m_field;
    QString m_text;
    std::optional<QString> m_hint;
    QString m_shownHint; // the hint being drawn, kept while it fades out
    qreal m_hintOpacity = 0;
    QVariantAnimation *m_hintFade;
    int m_focusToken = 0;
    int m_resignToken = 0;
    bool m_appeared = false;
    QTimer m_clock;
    TacticalLayerCache m_back;
};
