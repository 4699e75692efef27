#include "Platform/DesktopEntries.h"
#include "XdgSandbox.h"

#include <QtTest>

// The walk of the XDG application folders over real .desktop files in a temporary XDG tree.
class DesktopEntriesTest : public QObject {
    Q_OBJECT

    static QStringList ids(const QList<DesktopEntry> &entries) {
        QStringList result;
        for (const DesktopEntry &entry : entries)
            result.append(entry.desktopId);
        return result;
    }

  private Q_SLOTS:
    void applicationFoldersFollowXdgPrecedence() {
        XdgSandbox sandbox;
        const QStringList expected = {sandbox.dataHome() + QStringLiteral("/applications"),
                                      sandbox.dataDirs().at(0) + QStringLiteral("/applications"),
                                      sandbox.dataDirs().at(1) + QStringLiteral("/applications")};
        QCOMPARE(DesktopEntries::applicationFolders(), expected);
    }

    void listing_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expectedId"); // empty: not listed

        const QString plain = XdgSandbox::applicationEntry(QStringLiteral("Plain"), QStringLiteral("true"));
        QTest::newRow("directly in the folder") << "one.desktop" << plain << "one.desktop";
        QTest::newRow("one folder down") << "a/two.desktop" << plain << "a-two.desktop";
        QTest::newRow("two folders down") << "a/b/three.desktop" << plain << "a-b-three.desktop";
        QTest::newRow("three folders down") << "a/b/c/four.desktop" << plain << "";
        QTest::newRow("hidden file") << ".secret.desktop" << plain << "";
        QTest::newRow("inside a hidden folder") << ".cache/x.desktop" << plain << "";
        QTest::newRow("other suffix") << "notes.txt" << plain << "";
        QTest::newRow("Hidden=true") << "gone.desktop"
                                     << XdgSandbox::applicationEntry("Gone", "true", "Hidden=true\n") << "";
        QTest::newRow("NoDisplay=true")
            << "helper.desktop" << XdgSandbox::applicationEntry("Helper", "true", "NoDisplay=true\n") << "";
        QTest::newRow("Type=Link") << "link.desktop"
                                   << "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org\n"
                                   << "";
        QTest::newRow("missing TryExec")
            << "tryexec.desktop" << XdgSandbox::applicationEntry("T", "true", "TryExec=/nonexistent/tool\n")
            << "";
        QTest::newRow("missing Exec program")
            << "gone-tool.desktop" << XdgSandbox::applicationEntry("G", "/nonexistent/tool %U") << "";
        QTest::newRow("not a desktop entry") << "broken.desktop"
                                             << "this is not a key file"
                                             << "";
    }

    void listing() {
        QFETCH(QString, relativePath);
        QFETCH(QString, body);
        QFETCH(QString, expectedId);
        XdgSandbox sandbox;
        const QString path = sandbox.writeDesktopEntry(sandbox.dataHome(), relativePath, body);
        const QList<DesktopEntry> entries = DesktopEntries::scan(DesktopEntries::applicationFolders());
        if (expectedId.isEmpty()) {
            QVERIFY2(entries.isEmpty(), qPrintable(ids(entries).join(',')));
            return;
        }
        QCOMPARE(ids(entries), QStringList{expectedId});
        QCOMPARE(entries.constFirst().path, path);
    }

    void firstFolderWinsAndHiddenMasks() {
        XdgSandbox sandbox;
        const QString user = sandbox.writeDesktopEntry(sandbox.dataHome(), QStringLiteral("editor.desktop"),
                                                       XdgSandbox::applicationEntry("Mine", "true"));
        sandbox.writeDesktopEntry(sandbox.dataDirs().at(0), QStringLiteral("editor.desktop"),
                                  XdgSandbox::applicationEntry("System", "true"));
        // The user hides a system entry by an entry of the same id with Hidden=true.
        sandbox.writeDesktopEntry(sandbox.dataHome(), QStringLiteral("noisy.desktop"),
                                  XdgSandbox::applicationEntry("Noisy", "true", "Hidden=true\n"));
        sandbox.writeDesktopEntry(sandbox.dataDirs().at(1), QStringLiteral("noisy.desktop"),
                                  XdgSandbox::applicationEntry("Noisy", "true"));
        const QString second =
            sandbox.writeDesktopEntry(sandbox.dataDirs().at(1), QStringLiteral("zz.desktop"),
                                      XdgSandbox::applicationEntry("Last", "true"));

        const QList<DesktopEntry> entries = DesktopEntries::scan(DesktopEntries::applicationFolders());
        QCOMPARE(ids(entries), (QStringList{"editor.desktop", "zz.desktop"}));
        QCOMPARE(entries.at(0).path, user);
        QCOMPARE(entries.at(0).name, QStringLiteral("Mine"));
        QCOMPARE(entries.at(1).path, second);
    }

    void symbolicLinksListAnApplicationOnce() {
        XdgSandbox sandbox;
        const QString folder = sandbox.dataHome() + QStringLiteral("/applications");
        const QString path = sandbox.writeDesktopEntry(sandbox.dataHome(), QStringLiteral("looped.desktop"),
                                                       XdgSandbox::applicationEntry("Looped", "true"));
        // A folder linked to its own parent (a loop), and a second name for the same file.
        QVERIFY(QFile::link(folder, folder + QStringLiteral("/again")));
        QVERIFY(QFile::link(path, folder + QStringLiteral("/alias.desktop")));
        const QList<DesktopEntry> entries = DesktopEntries::scan({folder});
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().name, QStringLiteral("Looped"));
    }

    void readsTheFieldsThroughGio() {
        XdgSandbox sandbox;
        qputenv("LANGUAGE", "zh_CN");
        sandbox.writeDesktopEntry(
            sandbox.dataHome(), QStringLiteral("org.example.Viewer.desktop"),
            XdgSandbox::applicationEntry(QStringLiteral("Viewer"),
                                         QStringLiteral("env GDK_BACKEND=x11 viewer-bin %F"),
                                         QStringLiteral("Name[zh_CN]=看图\nIcon=org.example.Viewer\n"
                                                        "StartupWMClass=ViewerMain\n"
                                                        "Categories=Graphics;Viewer;\n")));
        const QList<DesktopEntry> entries = DesktopEntries::scan(DesktopEntries::applicationFolders());
        qunsetenv("LANGUAGE");
        QCOMPARE(entries.size(), 1);
        const DesktopEntry &entry = entries.constFirst();
        QCOMPARE(entry.name, QStringLiteral("看图"));
        QCOMPARE(entry.untranslatedName, QStringLiteral("Viewer"));
        QCOMPARE(entry.identifier(), QStringLiteral("org.example.Viewer"));
        QCOMPARE(entry.iconName, QStringLiteral("org.example.Viewer"));
        QCOMPARE(entry.startupWMClass, QStringLiteral("ViewerMain"));
        QCOMPARE(entry.executable, QStringLiteral("viewer-bin"));
        QCOMPARE(entry.categories, (QStringList{"Graphics", "Viewer"}));
    }
};

QTEST_GUILESS_MAIN(DesktopEntriesTest)
#include "DesktopEntriesTest.moc"
