#include "FakeAccessibility.h"
#include "Platform/DesktopSession.h"
#include "Platform/TokenWindowActivation.h"
#include "Platform/WlrToplevelServer.h"
#include "Services/WindowCatalog.h"
#include "xdg-activation-v1-client.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <cstring>
#include <memory>
#include <vector>
#include <wayland-client.h>

// Window switching against a real wlroots compositor (headless sway) and real Wayland clients
// (foot), and this program's own window brought forward with an activation token. Run on Qt's
// Wayland platform by Tests/wayland/wlroots-session.test.sh.
class WindowSwitchingWlroots : public QObject {
    Q_OBJECT

    static constexpr int clientStartMs = 20000;
    std::vector<std::unique_ptr<QProcess>> clients;

    // The title of the window sway has focused, from its tree.
    static QString focusedTitle() {
        QProcess swaymsg;
        swaymsg.start(QStringLiteral("swaymsg"),
                      {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
        if (!swaymsg.waitForFinished(10000)) return {};
        QList<QJsonObject> pending{QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object()};
        while (!pending.isEmpty()) {
            const QJsonObject node = pending.takeLast();
            if (node.value(QLatin1String("focused")).toBool())
                return node.value(QLatin1String("name")).toString();
            for (const char *key : {"nodes", "floating_nodes"})
                for (const QJsonValue &child : node.value(QLatin1String(key)).toArray())
                    pending.append(child.toObject());
        }
        return {};
    }

    void startFoot(const QString &title) {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("foot"),
                       {QStringLiteral("-T"), title, QStringLiteral("sleep"), QStringLiteral("600")});
        QVERIFY2(process->waitForStarted(), qPrintable(process->errorString()));
        clients.push_back(std::move(process));
        QTRY_COMPARE_WITH_TIMEOUT(focusedTitle(), title, clientStartMs);
    }

    // A token from the compositor, asked for on a connection of its own as a launcher would.
    static QString compositorToken() {
        wl_display *display = wl_display_connect(nullptr);
        if (!display) return {};
        xdg_activation_v1 *activation = nullptr;
        const wl_registry_listener registryListener = {
            .global =
                [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t) {
                    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
                        *static_cast<xdg_activation_v1 **>(data) = static_cast<xdg_activation_v1 *>(
                            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
                },
            .global_remove = [](void *, wl_registry *, uint32_t) {},
        };
        wl_registry *registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &registryListener, &activation);
        wl_display_roundtrip(display);
        QString token;
        if (activation) {
            const xdg_activation_token_v1_listener tokenListener = {
                .done = [](void *data, xdg_activation_token_v1 *, const char *value) {
                    *static_cast<QString *>(data) = QString::fromLatin1(value);
                }};
            xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(activation);
            xdg_activation_token_v1_add_listener(request, &tokenListener, &token);
            xdg_activation_token_v1_commit(request);
            wl_display_roundtrip(display);
            xdg_activation_token_v1_destroy(request);
            xdg_activation_v1_destroy(activation);
        }
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return token;
    }

    // Everything this program asked of the compositor on Qt's connection has been handled.
    static void qtRoundTrip() {
        wl_display_roundtrip(static_cast<wl_display *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")));
    }

    static const OpenWindowItem *find(const QList<OpenWindowItem> &items, const QString &title) {
        for (const OpenWindowItem &item : items)
            if (item.cgTitle == title) return &item;
        return nullptr;
    }

  private Q_SLOTS:
    void sessionIsWlroots() { QCOMPARE(DesktopSession::backend(), DesktopSession::Backend::wlroots); }

    // Titles and app ids from the protocol, the last activated first, no invented sizes; choosing
    // a window activates exactly it.
    void listsAndActivates() {
        startFoot(QStringLiteral("终端 甲 alpha"));
        startFoot(QStringLiteral("终端 乙 beta"));
        WindowCatalog catalog(std::make_shared<WlrToplevelServer>(), std::make_shared<FakeAccessibility>(),
                              QCoreApplication::applicationPid());
        QVERIFY(catalog.isScreenCaptureTrusted());
        catalog.start();
        QTRY_COMPARE_WITH_TIMEOUT(catalog.windows().size(), 2, clientStartMs);
        QCOMPARE(catalog.windows().at(0).cgTitle, QStringLiteral("终端 乙 beta"));
        QCOMPARE(catalog.windows().at(1).cgTitle, QStringLiteral("终端 甲 alpha"));
        for (const OpenWindowItem &item : catalog.windows()) {
            QCOMPARE(item.appId, QStringLiteral("foot"));
            QCOMPARE(item.ownerName, QStringLiteral("脚终端"));
            QVERIFY(item.sizeLabel().isEmpty());
        }

        const QFuture<WindowFocusResult> result =
            catalog.focus(*find(catalog.windows(), QStringLiteral("终端 甲 alpha")));
        QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), WindowCatalog::activationLimitMs * 2);
        QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
        QCOMPARE(focusedTitle(), QStringLiteral("终端 甲 alpha"));
        // The activated window now leads the list.
        catalog.reload(true);
        QTRY_COMPARE(catalog.windows().value(0).cgTitle, QStringLiteral("终端 甲 alpha"));
    }

    // The window takes the focus back from a terminal with a token the compositor gave, not with
    // one it never gave, and each token serves once. sway raises the window for a token only
    // when told to (its default marks it urgent).
    void tokenBringsTheWindowForward() {
        QCOMPARE(QProcess::execute(QStringLiteral("swaymsg"),
                                   {QStringLiteral("focus_on_window_activation"), QStringLiteral("focus")}),
                 0);
        QWidget window;
        window.setWindowTitle(QStringLiteral("令牌 窗口"));
        window.resize(400, 300);
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(focusedTitle(), QStringLiteral("令牌 窗口"), clientStartMs);
        TokenWindowActivation activation;
        qtRoundTrip(); // the interface is known before it is needed
        startFoot(QStringLiteral("终端 丙 gamma"));

        QVERIFY(!activation.bringForward(window.windowHandle())); // no token, nothing asked
        activation.offerToken(QStringLiteral("never-given"));
        QVERIFY(activation.bringForward(window.windowHandle()));
        qtRoundTrip();
        QCOMPARE(focusedTitle(), QStringLiteral("终端 丙 gamma"));

        const QString token = compositorToken();
        QVERIFY(!token.isEmpty());
        activation.offerToken(token);
        QVERIFY(activation.bringForward(window.windowHandle()));
        QTRY_COMPARE_WITH_TIMEOUT(focusedTitle(), QStringLiteral("令牌 窗口"), clientStartMs);
        QVERIFY(!activation.bringForward(window.windowHandle()));
    }

    void cleanupTestCase() {
        for (const auto &client : clients) {
            client->kill();
            client->waitForFinished();
        }
    }
};

QTEST_MAIN(WindowSwitchingWlroots)
#include "WindowSwitchingWlroots.moc"
