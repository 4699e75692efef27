#include "FakeAccessibility.h"
#include "Platform/DesktopSession.h"
#include "Platform/WlrToplevelServer.h"
#include "Services/WindowCatalog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

// Window switching against a real wlroots compositor (headless sway) and real Wayland clients
// (foot). Run by Tests/wayland/wlroots-session.test.sh.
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

    void cleanupTestCase() {
        for (const auto &client : clients) {
            client->kill();
            client->waitForFinished();
        }
    }
};

QTEST_GUILESS_MAIN(WindowSwitchingWlroots)
#include "WindowSwitchingWlroots.moc"
