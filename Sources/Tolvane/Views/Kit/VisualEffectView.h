#pragma once

#include <QWidget>

class QPainter;
class QPainterPath;

// A translucent material backdrop. The three values follow the desktop-material enumerations
// the pages name (for example the rail's HUD window material, 13, within the window, 1, active,
// 1); here a material is a tinted translucent fill — no blur of what lies behind.
class VisualEffectView : public QWidget {
    Q_OBJECT
  public:
    enum class Material {
        Titlebar = 3,
        Menu = 5,
        Popover = 6,
        Sidebar = 7,
        HeaderView = 10,
        Sheet = 11,
        WindowBackground = 12,
        HudWindow = 13,
        FullScreenUI = 15,
        ToolTip = 17,
        ContentBackground = 18,
        UnderWindowBackground = 21,
        UnderPageBackground = 22,
        UltraThin = 100, // the ultra-thin material used as a shape's background
    };
    enum class BlendingMode { BehindWindow = 0, WithinWindow = 1 };
    enum class State { FollowsWindowActiveState = 0, Active = 1, Inactive = 2 };

    VisualEffectView(Material material, BlendingMode blendingMode, State state, QWidget *parent = nullptr);
    void setMaterial(Material material);
    void setBlendingMode(BlendingMode blendingMode);
    void setState(State state);
    Material material() const { return m_material; }
    BlendingMode blendingMode() const { return m_blendingMode; }
    State state() const { return m_state; }

    // The fill a material stands for; painted widgets use it for their own shapes.
    static QColor fill(Material material, State state = State::Active);
    static void paint(QPainter &painter, const QPainterPath &shape, Material material,
                      State state = State::Active);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    Material m_material;
    BlendingMode m_blendingMode;
    State m_state;
};
