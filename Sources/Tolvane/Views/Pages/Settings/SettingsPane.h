#pragma once

#include "Services/DesktopLayerMode.h"
#include "Services/MotionPreference.h"
#include "Services/SessionProfile.h"
#include "Services/SupportFileWriter.h"

#include <QPointer>
#include <QScrollArea>

class AppNotifications;
class GitProjectCatalog;
class LauncherCatalog;
class LoginAutostart;
class PaintedButton;
class PermissionStatusRow;
class ProjectRootsCard;
class SettingRow;
class StatusDot;
class SwitcherController;
class TextLabel;
class WindowCatalog;

// The settings page, the body under the "设置" toolbar: the project roots; the stored preferences
// (desktop layer and click-through, kept in the settings file and applied at once by the desktop-layer
// mode, shown disabled with the reason where the session cannot have them; reduced motion, which follows
// the desktop until the user flips it and then says so, with a button back; starting at login, an
// autostart entry written or removed at once; whether the launcher lists its built-in sample actions),
// what this session's window backend needs (the accessibility bus, the window list) with their request
// buttons, the switcher's keys with whether the hot key is bound and, when it is not, the ready line that
// binds the summon command on this desktop, and notes for this session with the program's path. Every
// text about the session is the one for the backend in use. It follows the window
// catalog's permission flags and the switcher's armed flag; it starts nothing itself.
class SettingsPane : public QScrollArea {
    Q_OBJECT
  public:
    static constexpr auto desktopLayerKey = DesktopLayerMode::enabledKey;
    static constexpr auto clickThroughKey = DesktopLayerMode::clickThroughKey;
    static constexpr int columnMaxWidth = 560;

    // A stored desktop-layer preference is announced on `notifications`; `motion` and
    // `notifications` must outlive the page.
    SettingsPane(WindowCatalog &windowCatalog, SwitcherController &switcher, MotionPreference &motion,
                 AppNotifications &notifications, GitProjectCatalog &projects, LauncherCatalog &launcher,
                 SessionProfile session, QWidget *parent = nullptr);

    // The stored preferences (defaults: desktop layer off, click-through on).
    static bool desktopLayerEnabled();
    static bool clickThroughEnabled();

    SettingRow *desktopLayerRow() const { return m_desktopLayer; }
    SettingRow *clickThroughRow() const { return m_clickThrough; }
    SettingRow *reduceMotionRow() const { return m_reduceMotion; }
    SettingRow *builtInActionsRow() const { return m_builtInActions; }
    ProjectRootsCard *rootsCard() const { return m_roots; }
    SettingRow *loginStartRow() const { return m_loginStart; }
    LoginAutostart &loginAutostart() const { return *m_autostart; }
    // "跟随系统", shown while the user's own choice overrides the desktop.
    PaintedButton *followSystemButton() const { return m_followSystem; }
    // The hot-key card's status line for the switcher's armed state and hot-key status.
    static QString armedStatusText(bool armed, int status);
    // The reduce-motion row's subtitle for a preference's state.
    static QString motionExplanation(const MotionPreference &motion);
    PermissionStatusRow *accessibilityRow() const { return m_accessibility; }
    PermissionStatusRow *windowListRow() const { return m_windowList; }
    QString armedText() const;
    // The key cap of the shortcut list's first row: what summons the switcher now.
    QString summonKeyText() const;
    QColor armedDotColor() const;
    // Shown while the hot key is not ours: how to bind the summon command on this desktop, and the
    // line to enter.
    QWidget *summonHint() const { return m_summonHint; }
    TextLabel *summonBindingLine() const { return m_summonLine; }
    TextLabel *note() const { return m_note; }
    TextLabel *pathLabel() const { return m_path; }
    QWidget *column() const { return m_column; }
    // A card of another part of the program (the project reminders), placed before the notes.
    void addCard(QWidget *card);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    QWidget *makePreferencesCard();
    void restrictDesktopLayer();
    QWidget *makePermissionsCard();
    QWidget *makeHotKeyCard();
    QWidget *makeNotesCard();
    // `cap`, when given, receives the key cap's label.
    static QWidget *shortcutRow(const QString &key, const QString &description, TextLabel **cap = nullptr);
    void refreshPermissions();
    void refreshArmed();
    void refreshMotion();
    // Stored on the writer's thread; the desktop-layer mode is told once it has landed, so that it
    // reads the new value.
    void storeLayerFlag(const char *key, bool value);

    QPointer<WindowCatalog> m_windowCatalog;
    QPointer<SwitcherController> m_switcher;
    MotionPreference &m_motion;
    AppNotifications &m_notifications;
    LauncherCatalog &m_launcher;
    const SessionProfile m_session;
    QWidget *m_column;
    ProjectRootsCard *m_roots;
    SettingRow *m_desktopLayer = nullptr;
    SettingRow *m_clickThrough = nullptr;
    SettingRow *m_reduceMotion = nullptr;
    SettingRow *m_builtInActions = nullptr;
    LoginAutostart *m_autostart;
    SettingRow *m_loginStart = nullptr;
    PaintedButton *m_followSystem = nullptr;
    PermissionStatusRow *m_accessibility = nullptr;
    PermissionStatusRow *m_windowList = nullptr;
    StatusDot *m_armedDot = nullptr;
    TextLabel *m_armedText = nullptr;
    TextLabel *m_summonKey = nullptr;
    QWidget *m_summonHint = nullptr;
    TextLabel *m_summonLine = nullptr;
    TextLabel *m_backend = nullptr;
    TextLabel *m_note = nullptr;
    TextLabel *m_path = nullptr;
    SupportFileWriter m_settingsWriter{this};
};
