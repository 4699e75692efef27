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

    // "app id|caption" of the window KWin has active, as a KWin script reads it.
    static QString kwinActive() {
        QProcess script;
        script.start(qEnvironmentVariable("TOLVANE_SOURCE_DIR") +
                     QStringLiteral("/Tests/wayland/kwin-active-window.sh"));
        if (!script.waitForFinished(30000)) return {};
        return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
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

    void cleanupTestCase() {
        for (const auto &client : clients) {
            client->kill();
            client->waitForFinished();
        }
    }
};

QTEST_GUILESS_MAIN(WindowSwitchingKWin)
#include "WindowSwitchingKWin.moc"
