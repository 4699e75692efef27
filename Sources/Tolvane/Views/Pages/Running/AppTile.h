#pragma once

#include "Services/CatalogApp.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QVariantAnimation>

class IconLoader;

// One application of the applications grid: its 48-point icon (with a green dot while it runs)
// above its name in at most two lines. Hover lights the plate and its border; holding the button
// down shrinks the tile to 0.98 and fills it with the active selection colour. The icon is asked
// of the loader when the tile is first painted; a placeholder shows until it is decoded.
class AppTile : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int tileHeight = 10 + 48 + 8 + 28 + 10;

    AppTile(const CatalogApp &app, IconLoader &icons, QWidget *parent = nullptr);
    void setApp(const CatalogApp &app);
    const CatalogApp &app() const { return m_app; }
    // The application's icon as drawn; null while the placeholder shows.
    const QPixmap &icon() const { return m_icon; }
    bool hovering() const { return m_hovering; }
    bool pressing() const { return isDown(); }
    QSize sizeHint() const override { return {108, tileHeight}; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    void animate(QVariantAnimation &animation, qreal target);
    void takeIcon();

    IconLoader &m_icons;
    CatalogApp m_app;
    QPixmap m_icon;
    bool m_iconAsked = false;
    bool m_hovering = false;
    QVariantAnimation m_hover; // 0 away … 1 over
    QVariantAnimation m_press; // 0 up … 1 down
};
