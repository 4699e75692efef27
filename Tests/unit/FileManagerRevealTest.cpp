#include "Platform/LinuxProcessLauncher.h"
#include "Platform/LinuxWorkspace.h"
#include "PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QTemporaryDir>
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

// Catches what would go to the desktop's URL handler.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

// Revealing in the file manager: FileManager1.ShowItems, else the parent folder is opened.
class FileManagerRevealTest : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;
    QString m_address;
    QTemporaryDir m_dir;
    UrlCatcher m_catcher;
    LinuxProcessLauncher m_processes;

  private Q_SLOTS:
    void initTestCase() {
        // A private session bus: set before anything connects to the session bus.
        m_address = m_bus.address();
        QVERIFY(!m_address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "open");
    }

    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    void fallsBackToTheParentFolderWithoutAFileManager() {
        LinuxWorkspace workspace(nullptr, m_processes);
        workspace.revealInFileManager(m_dir.path() + QStringLiteral("/项目 A"));
        QTRY_COMPARE(m_catcher.opened, QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
    }

    void asksTheFileManagerToShowTheItem() {
        FakeFileManager fileManager;
        QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("file-manager"));
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportScriptableSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        m_catcher.opened.clear();

        LinuxWorkspace workspace(nullptr, m_processes);
        const QString item = m_dir.path() + QStringLiteral("/项目 A");
        workspace.revealInFileManager(item);
        QTRY_COMPARE(fileManager.shown, QStringList{QUrl::fromLocalFile(item).toString()});
        QVERIFY(m_catcher.opened.isEmpty());
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    }
};

QTEST_MAIN(FileManagerRevealTest)
#include "FileManagerRevealTest.moc"
