#pragma once

#include "Platform/DesktopAnimationSource.h"

#include <memory>

// The desktop's animation switch, from every place a Linux desktop keeps it: GNOME's GSettings key
// org.gnome.desktop.interface enable-animations, the XSettings value Gtk/EnableAnimations (served
// by GNOME's, Xfce's and other settings daemons) and KDE's AnimationDurationFactor in kdeglobals.
// Animations count as off when any of them says so, and as on when one of them is set and none says
// off. Each is followed while the program runs.
class LinuxDesktopAnimations : public DesktopAnimationSource {
    Q_OBJECT
  public:
    explicit LinuxDesktopAnimations(QObject *parent = nullptr);
    ~LinuxDesktopAnimations() override;

    std::optional<bool> animationsEnabled() const override { return m_enabled; }

  private:
    struct GSettingsWatch;
    struct XSettingsWatch;
    struct KDEWatch;
    void reread();

    std::unique_ptr<GSettingsWatch> m_gnome;
    std::unique_ptr<XSettingsWatch> m_xsettings;
    std::unique_ptr<KDEWatch> m_kde;
    std::optional<bool> m_enabled;
};
