#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <optional>

// The map page's transient status text: a dark capsule centred 28 points above the bottom edge
// (or above what stands there, see setLift) that fades and slides in when a text is set and out
// when it is cleared. Takes no pointer events.
class ToastBanner : public QWidget {
    Q_OBJECT
  public:
    static constexpr int bannerHeight = 28;
    static constexpr int bottomGap = 28;
    static constexpr int slide = 12;

    explicit ToastBanner(QWidget *parent);

    // The text on screen, if any (the last one stays drawn while it fades out).
    std::optional<QString> text() const { return m_text; }
    void setText(const std::optional<QString> &text);
    qreal progress() const { return m_progress; }
    // Points the capsule moves up, to stay clear of a card along the bottom edge.
    void setLift(int points);

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void place();

    std::optional<QString> m_text;
    QString m_shown;
    qreal m_progress = 0;
    int m_lift = 0;
    QVariantAnimation m_fade;
};
