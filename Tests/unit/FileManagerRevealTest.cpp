#include "Platform/LinuxWorkspace.h"
#include "Platform/ProcessLauncher.h"
#include "PrivateSessionBus.h"

#include <QDBusConnection>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// The file manager's D-Bus interface, as a test double on a private session bus.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
  public:
    QStringList shown;
  public Q_SLOTS:
    Q_SCRIPTABLE void ShowItems(const QStringList &uris, const QString &) { shown += uris; }
};

// Records the programs the workspace would start (the fallback goes to xdg-open).
class RecordingLauncher : public ProcessLauncher {
  public:
    QList<QStringList> started;
    bool openerSucceeds = true;
    bool startDetached(const QString &program, const QStringList &arguments, const QString &) override {
        started.append(QStringList{program} + arguments);
        return true;
    }
    void startOpener(const QString &program, const QStringList &arguments, int,
                     std::function<void(bool)> done) override {
        started.append(QStringList{program} + arguments);
        done(openerSucceeds);
    }
    void runCaptured(const QString &, const QStringList &, int, qsizetype,
                     std::function<void(const CapturedRun &)>) override {}
};

// Revealing in the file manager: FileManager1.ShowItems, else the parent folder is opened.
class FileManagerRevealTest : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;
    QString m_address;
    QTemporaryDir m_dir;
    RecordingLauncher m_processes;

  private Q_SLOTS:
    void initTestCase() {
        // A private session bus: set before anything connects to the session bus.
        m_address = m_bus.address();
        QVERIFY(!m_address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    }

    void fallsBackToTheParentFolderWithoutAFileManager_data() {
        QTest::addColumn<bool>("opens");
        QTest::newRow("xdg-open opens the folder") << true;
        QTest::newRow("nothing opens folders") << false;
    }
    void fallsBackToTheParentFolderWithoutAFileManager() {
        QFETCH(bool, opens);
        m_processes.started.clear();
        m_processes.openerSucceeds = opens;
        LinuxWorkspace workspace(nullptr, m_processes);
        std::optional<bool> shown;
        workspace.revealInFileManager(m_dir.path() + QStringLiteral("/项目 A"),
                                      [&shown](bool ok) { shown = ok; });
        const QStringList expected{QStringLiteral("xdg-open"), QUrl::fromLocalFile(m_dir.path()).toString()};
        QTRY_COMPARE(m_processes.started, QList<QStringList>{expected});
        QCOMPARE(shown, std::optional(opens)); // the outcome is the opener's
    }

    void asksTheFileManagerToShowTheItem() {
        FakeFileManager fileManager;
        QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("file-manager"));
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportScriptableSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        m_processes.started.clear();
        m_processes.openerSucceeds = true;

        LinuxWorkspace workspace(nullptr, m_processes);
        const QString item = m_dir.path() + QStringLiteral("/项目 A");
        std::optional<bool> shown;
        workspace.revealInFileManager(item, [&shown](bool ok) { shown = ok; });
        QTRY_COMPARE(fileManager.shown, QStringList{QUrl::fromLocalFile(item).toString()});
        QTRY_COMPARE(shown, std::optional(true));
        QVERIFY(m_processes.started.isEmpty());
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    }
};

QTEST_MAIN(FileManagerRevealTest)
#include "FileManagerRevealTest.moc"
