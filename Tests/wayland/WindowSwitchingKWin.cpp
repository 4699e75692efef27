#include "FakeAccessibility.h"
#include "Platform/DesktopSession.h"
#include "Platform/KWinWindowServer.h"
#include "Services/WindowCatalog.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

// Window switching against a real KWin (kwin_wayland --virtual) and real Wayland clients (Qt
// windows of the TitledWindow program beside this one). Run by Tests/wayland/kwin-session.test.sh, whose
// runner grants this program KWin's window-management interface through a desktop entry.
class WindowSwitchingKWin : public QObject {
    Q_OBJECT

    static constexpr int clientStartMs = 20000;
    std::vector<std::unique_ptr<QProcess>> clients;

    // The value of a JavaScript expression in KWin's scripting engine.
    static QString kwinScript(const QString &expression) {
        QProcess script;
        script.start(qEnvironmentVariable("TOLVANE_SOURCE_DIR") +
                         QStringLiteral("/Tests/wayland/kwin-script.sh"),
                     {expression});
        if (!script.waitForFinished(30000)) return {};
        return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
    }

    // "app id|caption" of the window KWin has active, as KWin itself tells.
    static QString kwinActive() {
        return kwinScript(
            QStringLiteral("workspace.activeClient ? workspace.activeClient.resourceClass + '|' + "
                           "workspace.activeClient.caption : '|'"));
    }

    static QStringList titles(const QList<OpenWindowItem> &items) {
        QStringList list;
        for (const OpenWindowItem &item : items)
            list.append(item.cgTitle);
        return list;
    }

    // The title of the window KWin reports active through the interface.
    static QString activeTitle(KWinWindowServer &server) {
        const std::optional<QList<ServerWindow>> windows = server.onScreenWindows();
        const std::optional<quint32> active = server.activeWindow();
        for (const ServerWindow &window : windows.value_or(QList<ServerWindow>()))
            if (active && window.number == *active) return window.title.value_or(QString());
        return {};
    }

    void startWindow(const QString &title, qint64 &pid) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        process->setProcessEnvironment(environment);
        process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/TitledWindow"), {title});
        QVERIFY2(process->waitForStarted(), qPrintable(process->errorString()));
        pid = process->processId();
        clients.push_back(std::move(process));
        // KWin activates a new window when it maps it.
        QTRY_COMPARE_WITH_TIMEOUT(kwinActive(), QStringLiteral("titled-window|") + title, clientStartMs);
    }

    static const OpenWindowItem *find(const QList<OpenWindowItem> &items, const QString &title) {
        for (const OpenWindowItem &item : items)
            if (item.cgTitle == title) return &item;
        return nullptr;
    }

  private Q_SLOTS:
    void sessionIsKWin() { QCOMPARE(DesktopSession::backend(), DesktopSession::Backend::kwin); }

    // Titles, app ids, processes and geometry from the protocol, the top of KWin's stack first;
    // choosing a window activates exactly it and brings it to the top.
    void listsAndActivates() {
        qint64 alpha = 0, beta = 0;
        startWindow(QStringLiteral("窗口 甲 alpha"), alpha);
        startWindow(QStringLiteral("窗口 乙 beta"), beta);
        if (QTest::currentTestFailed()) return;
        auto server = std::make_shared<KWinWindowServer>();
        QVERIFY(server->canListWindows());
        WindowCatalog catalog(server, std::make_shared<FakeAccessibility>(),
                              QCoreApplication::applicationPid());
        QVERIFY(catalog.isScreenCaptureTrusted());
        catalog.start();
        QTRY_COMPARE_WITH_TIMEOUT(catalog.windows().size(), 2, clientStartMs);
        QCOMPARE(catalog.windows().at(0).cgTitle, QStringLiteral("窗口 乙 beta"));
        QCOMPARE(catalog.windows().at(1).cgTitle, QStringLiteral("窗口 甲 alpha"));
        QCOMPARE(catalog.windows().at(0).ownerPID, beta);
        QCOMPARE(catalog.windows().at(1).ownerPID, alpha);
        for (const OpenWindowItem &item : catalog.windows()) {
            QCOMPARE(item.appId, QStringLiteral("titled-window"));
            QCOMPARE(item.ownerName, QStringLiteral("标题窗口"));
            QVERIFY2(item.bounds.width() >= 80 && item.bounds.height() >= 60, qPrintable(item.sizeLabel()));
        }

        const QFuture<WindowFocusResult> result =
            catalog.focus(*find(catalog.windows(), QStringLiteral("窗口 甲 alpha")));
        QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), WindowCatalog::activationLimitMs * 2);
        QCOMPARE(result.result().outcome, WindowFocusResult::Outcome::raised);
        QCOMPARE(kwinActive(), QStringLiteral("titled-window|窗口 甲 alpha"));
        // Another client of the interface hears the same.
        KWinWindowServer observer;
        QTRY_COMPARE_WITH_TIMEOUT(activeTitle(observer), QStringLiteral("窗口 甲 alpha"), clientStartMs);
        catalog.reload(true);
        QTRY_COMPARE(catalog.windows().value(0).cgTitle, QStringLiteral("窗口 甲 alpha"));
    }

    // Windows on another virtual desktop stay out until that desktop is the current one.
    void otherDesktopLeftOut() {
        auto server = std::make_shared<KWinWindowServer>();
        WindowCatalog catalog(server, std::make_shared<FakeAccessibility>(),
                              QCoreApplication::applicationPid());
        catalog.start();
        const QStringList both{QStringLiteral("窗口 甲 alpha"), QStringLiteral("窗口 乙 beta")};
        QTRY_COMPARE_WITH_TIMEOUT(titles(catalog.windows()), both, clientStartMs);
        // alpha, active since the switch, goes to a second desktop.
        QCOMPARE(kwinScript(QStringLiteral("(workspace.desktops = 2, workspace.activeClient.desktop = 2, "
                                           "workspace.activeClient.caption)")),
                 QStringLiteral("窗口 甲 alpha"));
        catalog.reload(true);
        QTRY_COMPARE_WITH_TIMEOUT(titles(catalog.windows()), QStringList{QStringLiteral("窗口 乙 beta")},
                                  clientStartMs);
        QCOMPARE(kwinScript(QStringLiteral("(workspace.currentDesktop = 2, workspace.currentDesktop)")),
                 QStringLiteral("2"));
        catalog.reload(true);
        QTRY_COMPARE_WITH_TIMEOUT(titles(catalog.windows()), QStringList{QStringLiteral("窗口 甲 alpha")},
                                  clientStartMs);
        // Back on the first desktop, and alpha with it, for whatever runs next.
        kwinScript(QStringLiteral("(workspace.activeClient.desktop = 1, workspace.currentDesktop = 1)"));
        catalog.reload(true);
        QTRY_COMPARE_WITH_TIMEOUT(titles(catalog.windows()).size(), 2, clientStartMs);
    }

    void cleanupTestCase() {
        for (const auto &client : clients) {
            client->kill();
            client->waitForFinished();
        }
    }
};

QTEST_GUILESS_MAIN(WindowSwitchingKWin)
#include "WindowSwitchingKWin.moc"
