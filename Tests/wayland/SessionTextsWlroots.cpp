/*
 * Runs inside a headless sway session on Qt's Wayland platform. It checks that
 * SessionProfile::detect, given the real backend and platform name, finds wlroots and sway. It
 * also checks that a settings page built from real platform objects words every session-dependent
 * row for that desktop. The catalog is scanned and the hot key install is attempted before the
 * pane is built, so the rows reflect the outcome of both.
 */
#include "FakeWorkspace.h"
#include "Platform/AtSpiAccessibility.h"
#include "Platform/DesktopSession.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Services/AppNotifications.h"
#include "Services/GitProjectCatalog.h"
#include "Services/HotKeyCenter.h"
#include "Services/LauncherCatalog.h"
#include "Services/MotionPreference.h"
#include "Services/SessionProfile.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/TextLabel.h"
#include "Views/Pages/Settings/PermissionStatusRow.h"
#include "Views/Pages/Settings/SettingRow.h"
#include "Views/Pages/Settings/SettingsPane.h"
#include "Views/Pages/Settings/SettingsSwitch.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// The settings page as the program shows it in a real wlroots session (headless sway, Qt's
// Wayland platform), with the session found the way the program finds it: every text about the
// session speaks of wlroots and sway. Run by Tests/wayland/wlroots-session.test.sh; with
// TOLVANE_SCREENSHOT_DIR set it saves the page.
class SessionTextsWlroots : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

  private Q_SLOTS:
    void initTestCase() {
        // Moves the config and data directories into a temporary home, so the test neither reads
        // nor writes the user's settings. This must happen before any object that reads them is
        // created.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
    }

    void settingsPageSpeaksOfWlroots() {
        // Fails at once if Qt did not start on the Wayland platform, since every later expectation
        // depends on that.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        const SessionProfile session =
            SessionProfile::detect(DesktopSession::backend(), QGuiApplication::platformName(),
                                   QStringLiteral("/opt/tolvane/bin/tolvane"));
        QCOMPARE(session.backend, DesktopSession::Backend::wlroots);
        QCOMPARE(session.desktop, SessionProfile::Desktop::sway);
        QVERIFY(!session.windowIsX11);
        // The detected session is expected to report that minimize is ignored.
        QVERIFY(session.ignoresMinimize());

        WindowCatalog catalog(DesktopSession::createWindowServer(), std::make_shared<AtSpiAccessibility>(),
                              QCoreApplication::applicationPid());
        const QFuture<void> scanned = catalog.reload(false);
        // A real scan over the compositor, allowed up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(scanned.isFinished(), 10000);
        HotKeyCenter hotKeys(DesktopSession::createGlobalHotKey());
        AppNotifications notifications;
        SwitcherController switcher(hotKeys, notifications);
        // A real attempt; with no portal to bind through, the switcher stays unarmed below.
        switcher.installHotKey();
        MotionPreference motion;
        FakeWorkspace workspace;
        LinuxProcessLauncher processes;
        GitProjectCatalog projects;
        LauncherCatalog launcher(workspace, processes);
        SettingsPane pane(catalog, switcher, motion, notifications, projects, launcher, session);
        pane.resize(1100 - 82, 700);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));

        QCOMPARE(pane.accessibilityRow()->detailText(),
                 QStringLiteral("此会话不需要：窗口标题与切换由合成器（wlroots）直接提供"));
        QVERIFY(!pane.accessibilityRow()->primaryButton()->isVisibleTo(&pane)); // no "授权"
        // QTRY_COMPARE because the row's text is only required to settle after the pane is shown.
        QTRY_COMPARE(pane.windowListRow()->detailText(),
                     QStringLiteral("可读取：合成器通过 wlr-foreign-toplevel 提供窗口列表"));
        for (SettingRow *row : {pane.desktopLayerRow(), pane.clickThroughRow()}) {
            // Both the desktop layer and click-through toggles are disabled, with the same reason
            // text.
            QVERIFY(!row->toggle()->isEnabled());
            QCOMPARE(
                row->subtitle(),
                QStringLiteral(
                    "此会话不可用：sway 等 wlroots 合成器不让程序把自己的窗口放进桌面层（需要 X11 会话）"));
        }
        // sway has no GlobalShortcuts portal: Alt+Space is not bound, so nothing names it.
        QTRY_VERIFY_WITH_TIMEOUT(!pane.armedText().startsWith(QStringLiteral("正在")), 10000);
        QVERIFY(!switcher.isArmed());
        // With the key unbound, the summon text falls back to the command alone, and the hint
        // showing the sway binding is visible.
        QCOMPARE(pane.summonKeyText(), QStringLiteral("tolvane summon"));
        QVERIFY(pane.summonHint()->isVisibleTo(&pane));
        QCOMPARE(pane.summonBindingLine()->text(),
                 QStringLiteral("bindsym Mod1+space exec /opt/tolvane/bin/tolvane summon"));
        QVERIFY(pane.note()->text().startsWith(
            QStringLiteral("sway、Hyprland 等 wlroots 合成器直接提供窗口标题与切换")));
        // The page is saved as a PNG only when the screenshot directory is set and non-empty.
        if (const QString dir = qEnvironmentVariable("TOLVANE_SCREENSHOT_DIR"); !dir.isEmpty())
            pane.grab().save(dir + QStringLiteral("/settings-wlroots.png"));
    }
};

QTEST_MAIN(SessionTextsWlroots)
#include "SessionTextsWlroots.moc"
