#include "TolvaneApp.h"

#include "App/DesktopPlatform.h"
#include "App/SingleInstance.h"
#include "App/TolvaneApplication.h"
#include "Platform/ChildEnvironment.h"
#include "Platform/DesktopSession.h"
#include "Platform/GLRenderer.h"
#include "Platform/LinuxDesktopAnimations.h"
#include "Platform/ProcessExit.h"
#include "Platform/SessionScreenLock.h"
#include "Platform/ThemeIconSource.h"
#include "Platform/TokenWindowActivation.h"
#include "Platform/X11DesktopLayer.h"
#include "Platform/X11UserActivity.h"
#include "Platform/X11WindowVisibility.h"
#include "Services/AppNotifications.h"
#include "Services/DesktopLayerMode.h"
#include "Services/HotKeyCenter.h"
#include "Services/IconLoader.h"
#include "Services/Log.h"
#include "Services/MotionGate.h"
#include "Services/MotionPreference.h"
#include "Services/SessionProfile.h"
#include "Services/StartupTrace.h"
#include "Services/TimerDelayScheduler.h"
#include "Services/VisibilityPolicy.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Shell/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>
#include <QWebEngineProfile>
#include <unistd.h>

void TolvaneApp::prepareWebEngine() {
    // What follows is for the web engine alone; the programs Tolvane starts get this environment.
    ChildEnvironment::capture();
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // The map draws with WebGL, which must also work on software GL.
    if (!flags.contains("--ignore-gpu-blocklist"))
        flags += flags.isEmpty() ? "--ignore-gpu-blocklist" : " --ignore-gpu-blocklist";
    if (geteuid() == 0) {
        // The engine's sandbox cannot run as root; without this the web view stays empty.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        if (!flags.contains("--no-sandbox")) flags += " --no-sandbox";
        qCInfo(lcTolvane) << "running as root: web engine sandbox disabled";
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

void TolvaneApp::applyDarkAppearance() {
    // Always dark, whatever the desktop theme says.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    const QColor text = HalvexToken::textPrimary();
    palette.setColor(QPalette::Window, HalvexTheme::windowBackground());
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, HalvexTheme::contentBackgroundPure());
    palette.setColor(QPalette::AlternateBase, QColor(24, 27, 33));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, HalvexToken::textTertiary());
    palette.setColor(QPalette::Button, QColor(28, 31, 38));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, HalvexToken::signal());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, HalvexToken::iceCyan());
    palette.setColor(QPalette::ToolTipBase, QColor(24, 27, 33));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Light, QColor(60, 64, 72));
    palette.setColor(QPalette::Midlight, QColor(44, 48, 56));
    palette.setColor(QPalette::Mid, QColor(34, 37, 44));
    palette.setColor(QPalette::Dark, QColor(8, 9, 12));
    palette.setColor(QPalette::Shadow, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, HalvexToken::textMuted());
    QApplication::setPalette(palette);
    QApplication::setFont(HalvexFont::applicationDefault(13));
}

int TolvaneApp::run(char *argv[], Start start) {
    installLogFormat();
    prepareWebEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The command line has been read already: Qt and the web engine get none of its words.
    int qtArgc = 1;
    TolvaneApplication app(qtArgc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tolvane"));
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane"));
    const int status = runWindow(start);
    // The window and everything of the program's own are gone, their background work finished
    // (each pool cleared and waited for). What remains is the web engine's orderly shutdown and the
    // application object's: the process ends instead, at once.
    ProcessExit::endNow(status);
}

int TolvaneApp::runWindow(Start start) {
    // `tolvane summon` is Alt+Space from a shell: for desktops where the key cannot be had.
    const bool summon = start == Start::summon;
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (instance.claim(summon ? SingleInstance::Request::summon : SingleInstance::Request::activate) ==
        SingleInstance::Role::secondary)
        return 0;

    // The web engine starts before anything opens a D-Bus connection: its start-up sets environment
    // variables, and libdbus reading the environment on Qt's D-Bus thread at that moment crashed
    // the program now and then (getenv racing setenv).
    QWebEngineProfile::defaultProfile();
    Q_INIT_RESOURCE(appicon);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tolvane/tolvane.svg")));
    applyDarkAppearance();
    StartupTrace::mark("application object");
    // Settled before the window exists, so its first frames already move (or not) as they should.
    LinuxDesktopAnimations desktopAnimations;
    MotionGate motionGate;
    MotionPreference motion;
    motion.setDesktopSource(&desktopAnimations);
    motion.setRenderer(GLRenderer::probe());
    motion.feed(motionGate);
    qCInfo(lcTolvane).noquote() << "GL renderer:"
                                << (motion.renderer().isEmpty() ? QStringLiteral("unknown")
                                                                : motion.renderer())
                                << (motion.reducesMotion() ? "- reduced motion" : "- full motion");
    // Every platform object is made once, here, and handed to those who use it.
    DesktopPlatform platform;
    // On Wayland the window may take the focus only with a token from the user's action: this
    // start's own (from its launcher), a later start's, or the hot key portal's.
    TokenWindowActivation tokenActivation;
    tokenActivation.offerToken(qEnvironmentVariable("XDG_ACTIVATION_TOKEN"));
    std::unique_ptr<GlobalHotKey> globalKey = DesktopSession::createGlobalHotKey();
    globalKey->setActivationTokenHandler(
        [&tokenActivation](const QString &token) { tokenActivation.offerToken(token); });
    HotKeyCenter hotKeys(std::move(globalKey));
    AppNotifications notifications;
    const SessionProfile session = SessionProfile::detect(
        DesktopSession::backend(), QGuiApplication::platformName(), QCoreApplication::applicationFilePath());
    IconLoader icons(std::make_shared<ThemeIconSource>());
    MainWindow window(ShellContext{platform.workspace(), platform.processes(), platform.windowServer(),
                                   platform.accessibility(), hotKeys, notifications, motionGate, motion,
                                   session, icons});
    StartupTrace::mark("window built");
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     [&window, &tokenActivation](const QString &token) {
                         tokenActivation.offerToken(token);
                         window.bringToFront();
                     });
    QObject::connect(&instance, &SingleInstance::summonRequested, &window,
                     [&window, &tokenActivation](const QString &token) {
                         tokenActivation.offerToken(token);
                         window.summonSwitcher();
                     });

    // The layer is set before the window appears, so it never shows above the others first.
    window.winId();
    X11DesktopLayer desktopLayer;
    DesktopLayerMode layerMode(*window.windowHandle(), desktopLayer);
    // Where the session cannot have it (a Wayland window, a tiling window manager) the mode stays
    // off whatever is stored, and the settings page says why.
    if (!session.desktopLayerUnavailableReason()) {
        layerMode.reloadSettings();
        QObject::connect(&notifications, &AppNotifications::desktopLayerSettingsChanged, &layerMode,
                         &DesktopLayerMode::reloadSettings);
    }
    // Out of the way after a switch made from a summon: hidden, or back in the desktop layer,
    // which losing the focus does by itself.
    QObject::connect(&notifications, &AppNotifications::programStepsAside, &window, [&window, &layerMode] {
        if (layerMode.isEnabled()) return;
        qCInfo(lcTolvane) << "dashboard steps aside";
        window.hide();
    });
    if (layerMode.isLayered()) {
        // In the layer it starts without taking the focus.
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.show();
    } else {
        window.show();
        window.bringToFront();
    }
    QObject::connect(&notifications, &AppNotifications::programComingForward, &layerMode,
                     &DesktopLayerMode::lift);
    const std::unique_ptr<OwnWindowActivation> ownWindow = DesktopSession::createOwnWindowActivation(
        platform.windowServer(), QCoreApplication::applicationPid(), QGuiApplication::desktopFileName());
    if (ownWindow)
        QObject::connect(&notifications, &AppNotifications::programComingForward, &window,
                         [&ownWindow] { ownWindow->request(); });
    // Once the window has been shown and raised.
    QObject::connect(
        &notifications, &AppNotifications::programComingForward, &window,
        [&window, &tokenActivation] { tokenActivation.bringForward(window.windowHandle()); },
        Qt::QueuedConnection);
    StartupTrace::mark("window shown");
    // After the window's own start-up work, which the show has queued.
    if (summon) QTimer::singleShot(0, &window, &MainWindow::summonSwitcher);

    // Nothing animates while nobody can see it.
    X11WindowVisibility windowVisibility(window.windowHandle());
    SessionScreenLock screenLock;
    X11UserActivity userActivity;
    TimerDelayScheduler scheduler;
    VisibilityPolicy visibility(windowVisibility, screenLock, userActivity, scheduler, motionGate);
    visibility.start();
    return QCoreApplication::exec();
}
