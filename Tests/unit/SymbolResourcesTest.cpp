#include <QFile>
#include <QTest>

// The bundled symbols are registered in every program that links the core library, also in one
// that never draws through SymbolIcon (as the heads-up widgets do), so this test names nothing.
class SymbolResourcesTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void registeredWithoutBeingNamed_data() {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("gearshape") << "gearshape";
        QTest::newRow("magnifyingglass") << "magnifyingglass";
        QTest::newRow("macwindow.on.rectangle") << "macwindow.on.rectangle";
    }

    void registeredWithoutBeingNamed() {
        QFETCH(QString, symbol);
        QVERIFY(QFile::exists(QStringLiteral(":/symbols/%1.svg").arg(symbol)));
    }
};

QTEST_MAIN(SymbolResourcesTest)
#include "SymbolResourcesTest.moc"
