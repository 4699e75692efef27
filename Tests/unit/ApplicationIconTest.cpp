#include "Platform/ApplicationIcon.h"
#include "Platform/ThemeIconSource.h"
#include "Theme/HalvexFont.h"
#include "XdgSandbox.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

// One lookup for window cards and application tiles: absolute paths, theme names with dots, names
// with an image suffix, found in the XDG folders even without an icon theme (as offscreen here).
class ApplicationIconTest : public QObject {
    Q_OBJECT

    static void writeImage(const QString &path, const QColor &color) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (path.endsWith(QLatin1String(".svg"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
                                      "<rect width=\"32\" height=\"32\" fill=\"%1\"/></svg>")
                           .arg(color.name())
                           .toUtf8());
            return;
        }
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(color);
        QVERIFY(image.save(path));
    }

    static QColor centre(const QIcon &icon) { return icon.pixmap(32, 32).toImage().pixelColor(16, 16); }

  private Q_SLOTS:
    void lookup_data() {
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<QString>("file"); // below a data folder; empty: iconName is the absolute path
        QTest::newRow("theme name with a dot") << "mini.xterm"
                                               << "icons/hicolor/scalable/apps/mini.xterm.svg";
        QTest::newRow("plain theme name") << "org.example.Tool"
                                          << "icons/hicolor/48x48/apps/org.example.Tool.png";
        QTest::newRow("file name in pixmaps") << "foo.png"
                                              << "pixmaps/foo.png";
        QTest::newRow("name of a pixmap") << "gvim"
                                          << "pixmaps/gvim.xpm";
        QTest::newRow("suffixed name of a theme icon") << "viewer.png"
                                                       << "icons/hicolor/32x32/apps/viewer.png";
        QTest::newRow("absolute path") << ""
                                       << "";
    }
    void lookup() {
        QFETCH(QString, iconName);
        QFETCH(QString, file);
        XdgSandbox sandbox;
        const QColor colour(Qt::red);
        if (file.isEmpty()) {
            iconName = sandbox.root() + QStringLiteral("/elsewhere/tool.png");
            writeImage(iconName, colour);
        } else {
            writeImage(sandbox.dataDirs().at(1) + QLatin1Char('/') + file, colour);
        }
        QCOMPARE(centre(ApplicationIcon::forIconName(iconName)), colour);
        // Window cards and application tiles draw it through the same lookup, on a worker thread.
        const QImage drawn = QtConcurrent::run([iconName] {
                                 return ThemeIconSource().image(iconName, QSize(32, 32), 1);
                             }).result();
        QCOMPARE(drawn.size(), QSize(32, 32));
        QCOMPARE(drawn.pixelColor(16, 16), colour);
    }

    void anUnknownNameFallsBackWithoutCrashing() {
        const QIcon icon = ApplicationIcon::forIconName(QStringLiteral("no-such-icon-anywhere"));
        QCOMPARE(icon.name(), QIcon::fromTheme(QStringLiteral("application-x-executable")).name());
        QVERIFY(ApplicationIcon::forIconName(QString()).name() == icon.name());
        QVERIFY(ApplicationIcon::forIconName(QStringLiteral("/no/such/file.png")).name() == icon.name());
    }

    // Icons with text (xterm's mini.xterm.svg) are drawn with the application's default font as it
    // stands: sized in pixels, Qt SVG scaled their text by -100 and logged a negative size.
    void iconTextDrawsUnderTheApplicationFont() {
        const QFont previous = QApplication::font();
        QApplication::setFont(HalvexFont::applicationDefault(13));
        QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), 13);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("with-text.svg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                   "<text x=\"4\" y=\"50\" style=\"font-size:59.79689407px\">x</text></svg>");
        file.close();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Pixel size")));
        QVERIFY(!ApplicationIcon::forIconName(file.fileName()).pixmap(48, 48).isNull());
        QApplication::setFont(previous);
    }
};

QTEST_MAIN(ApplicationIconTest)
#include "ApplicationIconTest.moc"
