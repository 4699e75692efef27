#pragma once

#include "Services/CatalogApp.h"

#include <QAbstractButton>
#include <QIcon>
#include <QVariantAnimation>

// One application of the applications grid: its 48-point icon (with a green dot while it runs)
// above its name in at most two lines. Hover lights the plate and its border; holding the button
// down shrinks the tile to 0.98 and fills it with the active selection colour. The icon is looked
// up when the tile is first painted.
class AppTile : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int tileHeight = 10 + 48 + 8 + 28 + 10;

    explicit AppTile(const CatalogApp &app, QWidget *parent = nullptr);
    void setApp(const CatalogApp &app);
    const CatalogApp &app() const { return m_app; }
    bool hovering() const { return m_hovering; }
    bool pressing() const { return isDown(); }
    QSize sizeHint() const override { return {108, tileHeight}; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    void animate(QVariantAnimation &animation, qreal target);

    CatalogApp m_app;
    QIcon m_icon;
    bool m_iconLoaded = false;
    bool m_hovering = false;
    QVariantAnimation m_hover; // 0 away … 1 over
    QVariantAnimation m_press; // 0 up … 1 down
};
