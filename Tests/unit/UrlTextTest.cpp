/*
 * Checks UrlText::isValid on a table of strings. Schemes with percent escapes and queries pass,
 * and so does a bare relative name. Empty text, spaces, quotes, non-ASCII characters, malformed
 * escapes and a scheme starting with a digit are rejected. It runs without a GUI.
 */
#include "Services/UrlText.h"

#include <QtTest>

class UrlTextTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void isValid_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("https") << "https://github.com/owner/repo" << true;
        QTest::newRow("escape in the host") << "kmtrigger://macro=Morning%20Halvex" << true;
        QTest::newRow("query") << "shortcuts://run-shortcut?name=Focus%20Halvex" << true;
        // A string with no scheme at all still counts as a valid reference.
        QTest::newRow("relative reference") << "just-a-name" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space") << "https://exa mple.org" << false;
        // A percent sign must be followed by two hex digits: "%zz" has none and "%2" has only one.
        QTest::newRow("broken escape") << "kmtrigger://macro=%zz" << false;
        QTest::newRow("cut escape") << "kmtrigger://macro=%2" << false;
        QTest::newRow("non-ASCII") << "https://例子.cn/路径" << false;
        // The scheme must begin with a letter, so a leading digit makes the whole text invalid.
        QTest::newRow("bad scheme") << "1http://x" << false;
        QTest::newRow("quote") << "https://x.org/\"a\"" << false;
    }

    void isValid() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(UrlText::isValid(text), valid);
    }
};

QTEST_GUILESS_MAIN(UrlTextTest)
#include "UrlTextTest.moc"
