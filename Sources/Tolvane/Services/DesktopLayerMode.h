#pragma once

#include "Platform/DesktopLayerWindow.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

// The desktop-layer mode of the main window. On, the window sits in the desktop layer and, with
// click-through, lets pointer input pass to the desktop; a summon (Alt+Space, `tolvane summon`, a
// second start) lifts it out as an ordinary window until it loses focus, then it returns to the
// layer. Off, it is an ordinary window. The two preferences live in the settings file; a change
// applies at once. Main thread only.
class DesktopLayerMode : public QObject {
    Q_OBJECT
  public:
    static constexpr auto enabledKey = "desktopLayerEnabled";
    static constexpr auto clickThroughKey = "clickThroughEnabled";

    DesktopLayerMode(QWindow &window, DesktopLayerWindow &platform, QObject *parent = nullptr);

    // The stored preferences (defaults: the layer off, click-through on).
    static bool storedEnabled();
    static bool storedClickThrough();

    // Reads the stored preferences and applies them.
    void reloadSettings();
    void setPreferences(bool enabled, bool clickThrough);
    // The window is about to come forward: it leaves the layer until it loses focus.
    void lift();

    bool isEnabled() const { return m_enabled; }
    // In the layer now (enabled and not lifted by a summon).
    bool isLayered() const { return m_enabled && !m_lifted; }
    bool passesPointerThrough() const { return isLayered() && m_clickThrough; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void apply();
    void followActivity();

    QPointer<QWindow> m_window;
    DesktopLayerWindow &m_platform;
    bool m_enabled = false;
    bool m_clickThrough = true;
    bool m_lifted = false;
    // A lift ends only when focus leaves after the window had it.
    bool m_liftWasActive = false;
    // What the window has now; a new window is an ordinary one.
    bool m_appliedLayered = false;
    bool m_appliedPassThrough = false;
    bool m_exposed = false;
};
