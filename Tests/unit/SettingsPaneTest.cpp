/*
 * Tests SettingsPane against fakes. Fixture builds the window catalog, hot-key center, switcher,
 * project catalog and launcher that the pane's constructor takes by reference, and each test
 * builds a pane over a fresh Fixture and reads its rows. init deletes the settings file and the
 * login entry before every test, so each test starts from the defaults. m_sandbox provides the
 * config home those paths resolve under. The checks cover stored toggles and their survival into a
 * new pane, hot-key status, permission rows, texts that depend on the session, the motion row,
 * project roots, built-in actions and login autostart.
 */
#include "Views/Pages/Settings/SettingsPane.h"
#include "FakeAccessibility.h"
#include "FakeGlobalHotKey.h"
#include "FakeMotionSources.h"
#include "FakeWindowServer.h"
#include "FakeWorkspace.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Services/AppNotifications.h"
#include "Services/GitProjectCatalog.h"
#include "Services/HotKeyCenter.h"
#include "Services/LauncherCatalog.h"
#include "Services/LoginAutostart.h"
#include "Services/MotionPreference.h"
#include "Services/ProgramSettings.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/TextLabel.h"
#include "Views/Pages/Settings/PermissionStatusRow.h"
#include "Views/Pages/Settings/ProjectRootsCard.h"
#include "Views/Pages/Settings/SettingRow.h"
#include "Views/Pages/Settings/SettingsSwitch.h"
#include "XdgSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Member order is construction order: server and accessibility exist before catalog takes them,
// hotKeys and notifications exist before switcher, and workspace and processes exist before
// launcher.
struct Fixture {
    std::shared_ptr<FakeWindowServer> server = std::make_shared<FakeWindowServer>();
    std::shared_ptr<FakeAccessibility> accessibility = std::make_shared<FakeAccessibility>();
    // hotKeys takes this pointer into a unique_ptr and owns the fake. The pointer stays valid only
    // while the Fixture lives and must not be deleted here.
    FakeGlobalHotKey *key;
    HotKeyCenter hotKeys;
    WindowCatalog catalog;
    AppNotifications notifications;
    MotionPreference motion;
    SwitcherController switcher{hotKeys, notifications};
    FakeWorkspace workspace;
    LinuxProcessLauncher processes;
    GitProjectCatalog projects;
    LauncherCatalog launcher{workspace, processes};
    SessionProfile session;

    // keyStatus goes to the fake hot key. The armed test treats 0 as grabbed and 10 as refused.
    explicit Fixture(int keyStatus = 0)
        : key(new FakeGlobalHotKey(keyStatus)), hotKeys(std::unique_ptr<GlobalHotKey>(key)),
          catalog(server, accessibility, 1) {}
};
} // namespace

class SettingsPaneTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // init runs before every test function and every data row, so state written by one never leaks
    // into the next.
    void init() {
        QFile::remove(ProgramSettings::filePath());
        QFile::remove(LoginAutostart::entryPath());
    }
    void defaultsOnFirstStart();
    void togglesAreStoredAndSurvive_data();
    void togglesAreStoredAndSurvive();
    void armedStatusFollowsTheSwitcher_data();
    void armedStatusFollowsTheSwitcher();
    void permissionRowsFollowTheCatalog();
    void noMissingGrantBeforeTheAnswer();
    void settingsButtonsNeedASettingsProgram_data();
    void settingsButtonsNeedASettingsProgram();
    void noteWrapsWholeAndPathIsSelectable_data();
    void noteWrapsWholeAndPathIsSelectable();
    void reduceMotionRowSaysWhyAndIsStored();
    void reduceMotionRowFollowsTheDesktop();
    void textsFollowTheSession_data();
    void textsFollowTheSession();
    void rootsCardListsAddsAndRemoves();
    void builtInActionsRowIsStoredAndTheLauncherFollows();
    void loginStartWritesAndRemovesTheEntry();
    void loginStartReadsAnEntrySwitchedOff();
    void autostartEntryQuotesTheProgram_data();
    void autostartEntryQuotesTheProgram();

  private:
    XdgSandbox m_sandbox;
};

void SettingsPaneTest::defaultsOnFirstStart() {
    Fixture f;
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    // With no settings file, the desktop layer is off and click-through is on.
    QVERIFY(!pane.desktopLayerRow()->isOn());
    QVERIFY(pane.clickThroughRow()->isOn());
    QVERIFY(!QFile::exists(ProgramSettings::filePath())); // reading stores nothing
}

void SettingsPaneTest::togglesAreStoredAndSurvive_data() {
    QTest::addColumn<bool>("desktopLayer"); // which row is clicked
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("stored");
    // The key column is the INI key that must hold the stored value after the click.
    QTest::newRow("desktop layer on") << true << QString::fromLatin1(SettingsPane::desktopLayerKey) << true;
    QTest::newRow("click-through off")
        << false << QString::fromLatin1(SettingsPane::clickThroughKey) << false;
}

void SettingsPaneTest::togglesAreStoredAndSurvive() {
    QFETCH(bool, desktopLayer);
    QFETCH(QString, key);
    QFETCH(bool, stored);
    {
        Fixture f;
        SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher,
                          f.session);
        pane.resize(900, 700);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        SettingRow *row = desktopLayer ? pane.desktopLayerRow() : pane.clickThroughRow();
        // Stored before the desktop-layer mode is told, so that it reads the new value.
        bool storedWhenTold = false;
        // The connection checks that the stored value already reads back as new when the
        // desktop-layer mode is told.
        const auto told =
            connect(&f.notifications, &AppNotifications::desktopLayerSettingsChanged, this, [&] {
                storedWhenTold = (desktopLayer ? SettingsPane::desktopLayerEnabled()
                                               : SettingsPane::clickThroughEnabled()) == stored;
            });
        QTest::mouseClick(row->toggle(), Qt::LeftButton);
        QTRY_VERIFY(storedWhenTold); // written on the writer's thread first
        // The lambda captures locals by reference, so the connection must not outlive this scope.
        disconnect(told);
        QCOMPARE(row->isOn(), stored);
        QSettings file(ProgramSettings::filePath(), QSettings::IniFormat);
        QCOMPARE(file.value(key).toBool(), stored);
        // contains guards against a missing key that would read back as false and pass for "off".
        QVERIFY(file.contains(key));
    }
    // A new page (a restart) shows what was stored; the other flag keeps its default.
    Fixture f;
    SettingsPane again(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    // Only the clicked flag changes; the other keeps its default (layer off, click-through on).
    QCOMPARE(again.desktopLayerRow()->isOn(), desktopLayer ? stored : false);
    QCOMPARE(again.clickThroughRow()->isOn(), desktopLayer ? true : stored);
    QCOMPARE(SettingsPane::desktopLayerEnabled(), again.desktopLayerRow()->isOn());
    QCOMPARE(SettingsPane::clickThroughEnabled(), again.clickThroughRow()->isOn());
}

void SettingsPaneTest::armedStatusFollowsTheSwitcher_data() {
    QTest::addColumn<int>("keyStatus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("dot");
    // Status 0 is the grab that succeeds, shown with the registered text and a green dot.
    QTest::newRow("grabbed") << 0 << QStringLiteral("全局热键已注册") << QColor(52, 211, 153);
    // Another client holds Alt+Space (BadAccess): not armed.
    QTest::newRow("refused") << 10 << QStringLiteral("热键未注册") << QColor(255, 159, 10, 230);
}

void SettingsPaneTest::armedStatusFollowsTheSwitcher() {
    QFETCH(int, keyStatus);
    QFETCH(QString, text);
    QFETCH(QColor, dot);
    Fixture f(keyStatus);
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    // Before installHotKey the pane shows the unregistered text, whatever the fake will answer.
    QCOMPARE(pane.armedText(), QStringLiteral("热键未注册"));
    f.switcher.installHotKey();
    QCOMPARE(f.switcher.isArmed(), keyStatus == 0);
    QCOMPARE(pane.armedText(), text);
    QCOMPARE(pane.armedDotColor(), dot);
    // The hint on binding the command elsewhere shows only while the grab has failed.
    QCOMPARE(pane.summonHint()->isVisibleTo(&pane), keyStatus != 0);
    QVERIFY(pane.summonBindingLine()->text().endsWith(QStringLiteral(" summon")));
    // The shortcut list names Alt+Space only while it is bound.
    QCOMPARE(pane.summonKeyText(),
             keyStatus == 0 ? QStringLiteral("Alt+Space") : QStringLiteral("tolvane summon"));
    // Uninstalling returns every status text to the unregistered state, even after a good grab.
    f.switcher.uninstallHotKey();
    QCOMPARE(pane.armedText(), QStringLiteral("热键未注册"));
    QVERIFY(pane.summonHint()->isVisibleTo(&pane));
    QCOMPARE(pane.summonKeyText(), QStringLiteral("tolvane summon"));
}

void SettingsPaneTest::permissionRowsFollowTheCatalog() {
    Fixture f;
    f.server->setWindows(std::nullopt); // no window list: no "screen recording"
    f.accessibility->setTrusted(false);
    // The reload answers in the background, hence the QTRY checks that follow.
    f.catalog.reload(true);
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    PermissionStatusRow *ax = pane.accessibilityRow();
    PermissionStatusRow *screen = pane.windowListRow();
    QTRY_VERIFY(!f.catalog.isScreenCaptureTrusted());
    QVERIFY(!ax->isOk());
    QTRY_COMPARE(ax->detailText(), QStringLiteral("未开启：GTK4、Electron 等程序的窗口可能显示「无标题」"));
    QCOMPARE(screen->detailText(),
             QStringLiteral("读取不到：窗口管理器没有公开 EWMH 客户端列表（_NET_CLIENT_LIST_STACKING）"));
    QCOMPARE(screen->primaryButton()->text(), QStringLiteral("重新检测"));
    QCOMPARE(ax->secondaryButton()->text(), QStringLiteral("系统设置"));
    QCOMPARE(ax->primaryButton()->text(), QStringLiteral("授权"));
    // "系统设置" comes before "授权".
    QVERIFY(ax->secondaryButton()->x() < ax->primaryButton()->x());

    // The primary button asks the fake for the grant. The fake grants it, the row turns ok and the
    // button hides.
    QTest::mouseClick(ax->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(f.catalog.isAccessibilityTrusted()); // asked in the background
    QVERIFY(ax->isOk());
    QCOMPARE(ax->detailText(), QStringLiteral("已开启：GTK4、Electron 等程序的窗口标题可从无障碍总线补全"));
    QVERIFY(!ax->primaryButton()->isVisibleTo(ax));

    // Titles seen in the last scan count as granted, without the permission itself.
    f.server->setWindows(
        QList<ServerWindow>{serverWindow(7, 70, QStringLiteral("XTerm"), QStringLiteral("make"))});
    // A scan that lists a titled window makes the window-list row ok on the next reload.
    f.catalog.reload(true);
    QTRY_VERIFY(f.catalog.canReadCGWindowNames());
    QVERIFY(screen->isOk());
    QCOMPARE(screen->detailText(), QStringLiteral("可读取：窗口管理器公开了 EWMH 客户端列表"));
}

void SettingsPaneTest::settingsButtonsNeedASettingsProgram_data() {
    QTest::addColumn<QStringList>("installed"); // programs in PATH
    QTest::addColumn<bool>("accessibility");    // "系统设置" shows on the accessibility row
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("GNOME") << QStringList{"gnome-control-center"} << true;
    QTest::newRow("KDE") << QStringList{"systemsettings"} << true;
}

void SettingsPaneTest::settingsButtonsNeedASettingsProgram() {
    QFETCH(QStringList, installed);
    QFETCH(bool, accessibility);
    QTemporaryDir bin;
    // Empty executable scripts are enough for a PATH search to find a settings program by name.
    for (const QString &program : installed) {
        QFile file(bin.filePath(program));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // PATH holds only the temporary directory while the pane is built and the rows settle.
    qputenv("PATH", bin.path().toLocal8Bit());
    Fixture f;
    f.accessibility->setTrusted(false);
    f.server->setWindows(std::nullopt);
    f.catalog.reload(true);
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    pane.show();
    QTRY_VERIFY(!pane.accessibilityRow()->isOk() && !pane.windowListRow()->isOk());
    // PATH is restored before the checks, so the button state read below must already have been
    // decided while PATH held only the temporary directory.
    qputenv("PATH", path);
    QCOMPARE(pane.accessibilityRow()->secondaryButton()->isVisibleTo(&pane), accessibility);
    // The window manager decides the window list: no settings page grants it.
    QVERIFY(!pane.windowListRow()->secondaryButton()->isVisibleTo(&pane));
    // The grant button does not depend on a settings program and shows in every row.
    QVERIFY(pane.accessibilityRow()->primaryButton()->isVisibleTo(&pane)); // "授权" stays
}

void SettingsPaneTest::noMissingGrantBeforeTheAnswer() {
    // The accessibility bus answers late: until it has, the row claims nothing either way.
    auto server = std::make_shared<FakeWindowServer>();
    auto accessibility = std::make_shared<FakeAccessibility>();
    accessibility->setTrusted(true);
    // holdAnswers keeps the trust answer pending until releaseAnswers below.
    accessibility->holdAnswers();
    HotKeyCenter hotKeys(std::make_unique<FakeGlobalHotKey>(0));
    AppNotifications notifications;
    MotionPreference motion;
    SwitcherController switcher(hotKeys, notifications);
    WindowCatalog catalog(server, accessibility, 1);
    FakeWorkspace workspace;
    LinuxProcessLauncher processes;
    GitProjectCatalog projects;
    LauncherCatalog launcher(workspace, processes);
    SettingsPane pane(catalog, switcher, motion, notifications, projects, launcher, SessionProfile());
    PermissionStatusRow *ax = pane.accessibilityRow();
    QVERIFY(!catalog.isAccessibilityTrustKnown());
    QCOMPARE(ax->detailText(), QString());
    // While the trust is unknown, the row shows no detail and no grant button.
    QVERIFY(!ax->primaryButton()->isVisibleTo(ax));
    QCOMPARE(pane.windowListRow()->detailText(), // the window list is read at construction
             QStringLiteral("可读取：窗口管理器公开了 EWMH 客户端列表"));
    // Once the held answer is released, the row switches to the granted text.
    accessibility->releaseAnswers();
    QTRY_COMPARE(ax->detailText(),
                 QStringLiteral("已开启：GTK4、Electron 等程序的窗口标题可从无障碍总线补全"));
}

void SettingsPaneTest::noteWrapsWholeAndPathIsSelectable_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columnWidth");
    // Wide: 1380 - 82 leaves room, so the column stops at its 560 cap. Narrow: the column fills
    // all 420.
    QTest::newRow("wide") << 1380 - 82 << 560;
    QTest::newRow("narrow") << 420 << 420;
}

void SettingsPaneTest::noteWrapsWholeAndPathIsSelectable() {
    QFETCH(int, width);
    QFETCH(int, columnWidth);
    Fixture f;
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    pane.resize(width, 640);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // A visible scroll bar takes its width from the space the column can use.
    const int scrollBar = pane.verticalScrollBar()->isVisible() ? pane.verticalScrollBar()->width() : 0;
    QCOMPARE(pane.column()->width(), qMin(columnWidth, width - scrollBar));
    TextLabel *note = pane.note();
    QVERIFY(note->text().endsWith(QStringLiteral("或把 tolvane summon 绑定到其他按键。")));
    // Every line of the note is there: the label is as tall as its text needs at its width.
    QVERIFY(note->height() >= note->heightForWidth(note->width()));
    // The note must need more than two lines at its width, so the height check above means
    // something.
    QVERIFY(note->heightForWidth(note->width()) > 2 * note->fontMetrics().lineSpacing());
    TextLabel *path = pane.pathLabel();
    QCOMPARE(path->text(), QCoreApplication::applicationFilePath());
    QVERIFY(path->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    // The path label must stay inside the column, even with a long path.
    QVERIFY(path->geometry().right() <= pane.column()->width());
}

void SettingsPaneTest::reduceMotionRowSaysWhyAndIsStored() {
    Fixture f;
    MotionPreference motion;
    // This renderer string is read as software rendering, which turns motion reduction on under
    // "follow the system".
    motion.setRenderer(QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"));
    SettingsPane pane(f.catalog, f.switcher, motion, f.notifications, f.projects, f.launcher, f.session);
    pane.resize(900, 700);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // Third in the preferences card, after "默认点击穿透".
    SettingRow *row = pane.reduceMotionRow();
    // Same parent and a larger y than the click-through row: the row sits in the same card, below
    // it.
    QCOMPARE(row->parentWidget(), pane.clickThroughRow()->parentWidget());
    QVERIFY(row->y() > pane.clickThroughRow()->y());
    // Software GL: reduced by default, and the row says why.
    QVERIFY(row->isOn());
    QCOMPARE(row->subtitle(),
             QStringLiteral("跟随系统：软件渲染（llvmpipe），每一帧都要由 CPU 重绘整个窗口"));
    QVERIFY(!pane.followSystemButton()->isVisible());

    // Clicking overrides the system choice: reduction turns off and the follow-system button
    // appears.
    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    QVERIFY(!row->isOn());
    QVERIFY(!motion.reducesMotion());
    QCOMPARE(row->subtitle(), QStringLiteral("已关闭：完整动态效果（软件渲染下较耗 CPU）"));
    // Written on the writer's thread, in a moment.
    const auto stored = [] {
        return QSettings(ProgramSettings::filePath(), QSettings::IniFormat)
            .value(QString::fromLatin1(MotionPreference::settingsKey))
            .toString();
    };
    QTRY_COMPARE(stored(), QStringLiteral("off"));
    QVERIFY(pane.followSystemButton()->isVisible());

    // Following the system again restores reduction under software GL and stores "system".
    QTest::mouseClick(pane.followSystemButton(), Qt::LeftButton);
    QVERIFY(row->isOn());
    QVERIFY(!pane.followSystemButton()->isVisible());
    QTRY_COMPARE(stored(), QStringLiteral("system"));
}

void SettingsPaneTest::reduceMotionRowFollowsTheDesktop() {
    Fixture f;
    // The fake desktop reports animations on, and the renderer is a hardware one, so the desktop
    // alone decides at first.
    FakeDesktopAnimations desktop;
    desktop.set(true);
    MotionPreference motion;
    motion.setRenderer(QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    motion.setDesktopSource(&desktop);
    SettingsPane pane(f.catalog, f.switcher, motion, f.notifications, f.projects, f.launcher, f.session);
    SettingRow *row = pane.reduceMotionRow();
    QVERIFY(!row->isOn());
    QCOMPARE(row->subtitle(), QStringLiteral("跟随系统：完整动态效果"));
    // Turning desktop animations off turns reduction on, and the row names the desktop as the
    // reason.
    desktop.set(false);
    QVERIFY(row->isOn());
    QCOMPARE(row->subtitle(), QStringLiteral("跟随系统：桌面已关闭动画"));
    // Two clicks: first an explicit off, then an explicit on, each with its own subtitle.
    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    QVERIFY(!motion.reducesMotion());
    QCOMPARE(row->subtitle(), QStringLiteral("已关闭：完整动态效果"));
    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    QVERIFY(motion.reducesMotion());
    QCOMPARE(row->subtitle(), QStringLiteral("已开启：列表不自动滚动，脉冲、闪烁与转圈静止，地图直接跳转"));
}

void SettingsPaneTest::textsFollowTheSession_data() {
    using Backend = DesktopSession::Backend;
    using Desktop = SessionProfile::Desktop;
    // The enums travel as int columns and are cast back in the test.
    QTest::addColumn<int>("backend");
    QTest::addColumn<int>("desktop");
    QTest::addColumn<bool>("x11Window");
    QTest::addColumn<QString>("accessibility"); // the row's detail; "授权" is offered only on X11
    QTest::addColumn<bool>("layerOffered");
    QTest::addColumn<QString>("binding");
    QTest::addColumn<QString>("noteStart");
    // This is the X11 detail for an ungranted bus. Only rows with this text offer the grant
    // button.
    const QString bus = QStringLiteral("未开启：GTK4、Electron 等程序的窗口可能显示「无标题」");
    // The binding quotes the program path in single quotes because it contains a space.
    QTest::newRow("openbox") << int(Backend::x11) << int(Desktop::openbox) << true << bus << true
                             << QStringLiteral("<keybind key=\"A-space\"><action name=\"Execute\"><command>"
                                               "'/opt/Tol vane/tolvane' summon</command></action></keybind>")
                             << QStringLiteral("窗口标题来自窗口管理器");
    QTest::newRow("i3") << int(Backend::x11) << int(Desktop::i3) << true << bus << false
                        << QStringLiteral(
                               "bindsym Mod1+space exec --no-startup-id '/opt/Tol vane/tolvane' summon")
                        << QStringLiteral("窗口标题来自窗口管理器");
    QTest::newRow("sway") << int(Backend::wlroots) << int(Desktop::sway) << false
                          << QStringLiteral("此会话不需要：窗口标题与切换由合成器（wlroots）直接提供")
                          << false << QStringLiteral("bindsym Mod1+space exec '/opt/Tol vane/tolvane' summon")
                          << QStringLiteral("sway、Hyprland 等 wlroots 合成器");
    QTest::newRow("KDE") << int(Backend::kwin) << int(Desktop::kde) << false
                         << QStringLiteral("此会话不需要：窗口标题与切换由 KWin 的窗口管理接口提供") << false
                         << QStringLiteral("'/opt/Tol vane/tolvane' summon")
                         << QStringLiteral("KDE Plasma 只向");
    QTest::newRow("GNOME") << int(Backend::gnome) << int(Desktop::gnome) << false
                           << QStringLiteral("此会话用不上：GNOME 不向其他程序公开窗口，无障碍总线也补不上")
                           << false << QStringLiteral("'/opt/Tol vane/tolvane' summon")
                           << QStringLiteral("GNOME 的 Wayland 会话");
}

// Every text about the session is the one for the backend in use.
void SettingsPaneTest::textsFollowTheSession() {
    QFETCH(int, backend);
    QFETCH(int, desktop);
    QFETCH(bool, x11Window);
    QFETCH(QString, accessibility);
    QFETCH(bool, layerOffered);
    QFETCH(QString, binding);
    QFETCH(QString, noteStart);
    // With noPortalStatus the hot key is not armed in any row, so the hint always shows and the
    // key text is the command.
    Fixture f(GlobalHotKey::noPortalStatus);
    f.accessibility->setTrusted(false);
    f.session.backend = DesktopSession::Backend(backend);
    f.session.desktop = SessionProfile::Desktop(desktop);
    f.session.windowIsX11 = x11Window;
    // A path with a space checks that every binding line quotes the program.
    f.session.programPath = QStringLiteral("/opt/Tol vane/tolvane");
    f.catalog.reload(true);
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    f.switcher.installHotKey();
    pane.resize(900, 700);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    PermissionStatusRow *ax = pane.accessibilityRow();
    QTRY_COMPARE(ax->detailText(), accessibility);
    QCOMPARE(ax->primaryButton()->isVisibleTo(&pane),
             accessibility == QStringLiteral("未开启：GTK4、Electron 等程序的窗口可能显示「无标题」"));
    // The desktop layer is offered only where it can work; elsewhere off, disabled, and why.
    for (SettingRow *row : {pane.desktopLayerRow(), pane.clickThroughRow()}) {
        QCOMPARE(row->toggle()->isEnabled(), layerOffered);
        if (!layerOffered) {
            QVERIFY(!row->isOn());
            QVERIFY2(row->subtitle().startsWith(QStringLiteral("此会话不可用：")),
                     qPrintable(row->subtitle()));
        }
    }
    QVERIFY(pane.summonHint()->isVisibleTo(&pane));
    QCOMPARE(pane.summonBindingLine()->text(), binding);
    QCOMPARE(pane.summonKeyText(), QStringLiteral("tolvane summon"));
    QVERIFY2(pane.note()->text().startsWith(noteStart), qPrintable(pane.note()->text()));
}

void SettingsPaneTest::rootsCardListsAddsAndRemoves() {
    Fixture f;
    const QString home = QDir::homePath();
    // Two of the three default roots are created; the default between them stays absent and must
    // be marked missing.
    QDir().mkpath(home + QStringLiteral("/至关重要"));
    QDir().mkpath(home + QStringLiteral("/重要不可删除"));
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    ProjectRootsCard *card = pane.rootsCard();
    // The three of the default, in order, with their tags; the one not on disk marked missing.
    const QList<ProjectRootsCard::Row> rows = card->rows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).path, home + QStringLiteral("/至关重要"));
    QCOMPARE(rows.at(1).tag, QStringLiteral("LAB"));
    QVERIFY(!rows.at(0).missing);
    QVERIFY(rows.at(1).missing);
    QCOMPARE(rows.at(2).tag, QStringLiteral("永存"));

    // "添加目录…" opens a folder chooser; the folder chosen becomes a root tagged with its name.
    QTest::mouseClick(card->addButton(), Qt::LeftButton);
    QTRY_VERIFY(card->chooser());
    QVERIFY(card->chooser()->fileMode() == QFileDialog::Directory);
    const QString src = home + QStringLiteral("/src");
    QDir().mkpath(src);
    // Emitting fileSelected directly stands for the user's choice without driving the dialog.
    Q_EMIT card->chooser()->fileSelected(src);
    card->chooser()->close();
    QCOMPARE(f.projects.roots().size(), 4);
    QCOMPARE(f.projects.roots().last(), src);
    // The tag is the folder's last path part, "src".
    QCOMPARE(card->rows().last().tag, QStringLiteral("src"));

    // Removing one: gone from the catalog and the card.
    QTest::mouseClick(card->removeButton(home + QStringLiteral("/至关重要的lab")), Qt::LeftButton);
    QCOMPARE(f.projects.roots(),
             (QStringList{home + QStringLiteral("/至关重要"), home + QStringLiteral("/重要不可删除"), src}));
    // The catalog changes at once, while the card's rows follow later.
    QTRY_COMPARE(card->rows().size(), 3);
}

void SettingsPaneTest::builtInActionsRowIsStoredAndTheLauncherFollows() {
    Fixture f;
    f.launcher.start();
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    pane.resize(900, 700);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    SettingRow *row = pane.builtInActionsRow();
    QVERIFY(row->isOn()); // on by default
    // After start, the launcher lists eight built-in actions while the row is on.
    QCOMPARE(f.launcher.actions().size(), 8);
    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    QVERIFY(!row->isOn());
    QVERIFY(f.launcher.actions().isEmpty());
    // The stored flag is written in the background, so it is polled.
    QTRY_VERIFY(!LauncherCatalog::storedShowsBuiltIns());
}

void SettingsPaneTest::loginStartWritesAndRemovesTheEntry() {
    Fixture f;
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    pane.resize(900, 700);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    SettingRow *row = pane.loginStartRow();
    QVERIFY(!row->isOn());
    QVERIFY(row->y() > pane.reduceMotionRow()->y());
    // The entry belongs under the sandbox's config home, in autostart.
    const QString entry = m_sandbox.configHome() + QStringLiteral("/autostart/tolvane.desktop");
    QCOMPARE(LoginAutostart::entryPath(), entry);
    // changed carries the new on/off state as its first argument, and each click must emit it.
    QSignalSpy changed(&pane.loginAutostart(), &LoginAutostart::changed);

    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    QVERIFY(changed.wait());
    QCOMPARE(changed.last().first().toBool(), true);
    QVERIFY(row->isOn());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    // The program is written unquoted here, as the plain row below expects for a path without
    // spaces.
    QVERIFY(text.contains("\nExec=" + QCoreApplication::applicationFilePath().toUtf8() + "\n"));
    QVERIFY(LoginAutostart::isEnabled());

    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    QVERIFY(changed.wait());
    QCOMPARE(changed.last().first().toBool(), false);
    QVERIFY(!row->isOn());
    // Switching off deletes the file instead of marking it hidden.
    QVERIFY(!QFile::exists(entry));
}

void SettingsPaneTest::loginStartReadsAnEntrySwitchedOff() {
    // A settings program may leave the entry in place with Hidden=true: that is off.
    QVERIFY(QDir().mkpath(m_sandbox.configHome() + QStringLiteral("/autostart")));
    QFile file(LoginAutostart::entryPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The entry exists before the Fixture and pane are built, so the pane reads it at
    // construction.
    file.write(LoginAutostart::entryText(QStringLiteral("/usr/bin/tolvane")) + "Hidden=true\n");
    file.close();
    Fixture f;
    SettingsPane pane(f.catalog, f.switcher, f.motion, f.notifications, f.projects, f.launcher, f.session);
    QVERIFY(!pane.loginStartRow()->isOn());
}

void SettingsPaneTest::autostartEntryQuotesTheProgram_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("exec");
    // Plain paths stay bare; a space wraps the path in double quotes; a percent is doubled.
    QTest::newRow("plain") << QStringLiteral("/usr/bin/tolvane") << QByteArray("Exec=/usr/bin/tolvane\n");
    QTest::newRow("space") << QStringLiteral("/opt/my apps/tolvane")
                           << QByteArray("Exec=\"/opt/my apps/tolvane\"\n");
    QTest::newRow("percent") << QStringLiteral("/opt/100%/tolvane")
                             << QByteArray("Exec=/opt/100%%/tolvane\n");
    // Inside the double quotes, each $ and " is preceded by two backslash bytes:
    // Exec="/opt/a\\$b\\"c/tolvane".
    QTest::newRow("dollar and quote")
        << QStringLiteral("/opt/a$b\"c/tolvane") << QByteArray("Exec=\"/opt/a\\\\$b\\\\\"c/tolvane\"\n");
}

void SettingsPaneTest::autostartEntryQuotesTheProgram() {
    QFETCH(QString, program);
    QFETCH(QByteArray, exec);
    // The leading newline makes the Exec line start a line of its own.
    QVERIFY(LoginAutostart::entryText(program).contains("\n" + exec));
}

QTEST_MAIN(SettingsPaneTest)
#include "SettingsPaneTest.moc"
