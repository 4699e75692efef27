#pragma once

#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

// A page's transient status text: white text on black at 0.72 in a capsule 28 high, centred 28
// points above the bottom edge of its parent (or above what stands there, see setLift). It fades
// in while sliding up when a text is set (ease-out, 0.18 s) and fades out sliding back down when
// it is cleared, as the page's Motion says. It follows its parent's size and takes no pointer
// events.
class ToastBanner : public QWidget {
    Q_OBJECT
  public:
    static constexpr int bannerHeight = 28;
    static constexpr int bottomGap = 28;

    // How far the capsule slides while it comes and goes, and how it leaves; by default 12
    // points, leaving over 0.2 s with an ease-in.
    struct Motion {
        int slide = 12;
        int leaveMs = 200;
        QEasingCurve::Type leaveCurve = QEasingCurve::InCubic;
    };

    explicit ToastBanner(QWidget *parent);
    ToastBanner(QWidget *parent, Motion motion);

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

    Motion m_motion;
    std::optional<QString> m_text;
    QString m_shown;
    qreal m_progress = 0; // 0 gone … 1 in place
    int m_lift = 0;
    QVariantAnimation m_fade;
};
