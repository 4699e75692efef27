#pragma once

#include <QWidget>

// The launcher page's translucent container: a rounded rectangle of radius 12 filled with the
// glass tone over the ultra-thin material, inside a 0.5 hairline border. Its content keeps clear of the
// rounded corners by its own padding. Used bare as the glass background of the top row's groups.
class LauncherGlassCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr qreal radius = 12;
    explicit LauncherGlassCard(QWidget *parent = nullptr);
    // The glass tone, sRGB (20, 23, 29) at 0.82; the tiles share it.
    static QColor fill();

  protected:
    void paintEvent(QPaintEvent *event) override;
};
