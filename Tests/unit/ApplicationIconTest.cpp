#include "Platform/ApplicationIcon.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class ApplicationIconTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void anAbsolutePathIsTheIconFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tool.png"));
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        const QIcon icon = ApplicationIcon::forIconName(path);
        QCOMPARE(icon.pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
    }

    void anUnknownNameFallsBackWithoutCrashing() {
        const QIcon icon = ApplicationIcon::forIconName(QStringLiteral("no-such-icon-anywhere"));
        QCOMPARE(icon.name(), QIcon::fromTheme(QStringLiteral("application-x-executable")).name());
        QVERIFY(ApplicationIcon::forIconName(QString()).name() == icon.name());
    }
};

QTEST_MAIN(ApplicationIconTest)
#include "ApplicationIconTest.moc"
