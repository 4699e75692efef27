#include "Services/GitOutputParser.h"
#include "Services/OutsideText.h"

#include <QTest>

class GitOutputParsingTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void aheadBehind_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<qint64>("ahead");
        QTest::addColumn<qint64>("behind");
        QTest::addColumn<QString>("summary");
        QTest::newRow("both") << QStringLiteral("## main...origin/main [ahead 3, behind 12]") << 3LL << 12LL
                              << QStringLiteral("ahead 3, behind 12");
        QTest::newRow("behind") << QStringLiteral("## dev...origin/dev [behind 4]") << 0LL << 4LL
                                << QStringLiteral("behind 4");
        QTest::newRow("none") << QStringLiteral("## main") << 0LL << 0LL << QString();
        QTest::newRow("too large") << QStringLiteral("## m...o/m [ahead 99999999999999999999]") << 0LL << 0LL
                                   << QString();
        QTest::newRow("later wins") << QStringLiteral("ahead 1 ahead 2") << 2LL << 0LL
                                    << QStringLiteral("ahead 2");
    }
    void aheadBehind() {
        QFETCH(QString, header);
        QFETCH(qint64, ahead);
        QFETCH(qint64, behind);
        QFETCH(QString, summary);
        const auto counts = GitOutputParser::parseAheadBehindCounts(header);
        QCOMPARE(counts.first, ahead);
        QCOMPARE(counts.second, behind);
        QCOMPARE(GitOutputParser::formatAheadBehind(ahead, behind).value_or(QString()), summary);
    }

    void commitLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<double>("unixSeconds");
        QTest::addColumn<QString>("subject");
        const QString hash = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
        QTest::newRow("plain") << hash + QStringLiteral("\t1700000000\t作者\t修复") << true << 1700000000.0
                               << QStringLiteral("修复");
        QTest::newRow("tab in subject") << hash + QStringLiteral("\t1700000000\ta\tx\ty\tz") << true
                                        << 1700000000.0 << QStringLiteral("x\ty\tz");
        QTest::newRow("milliseconds") << hash + QStringLiteral("\t1700000000123\ta\ts") << true
                                      << 1700000000.123 << QStringLiteral("s");
        QTest::newRow("not a number") << hash + QStringLiteral("\tsoon\ta\ts") << false << 0.0 << QString();
        QTest::newRow("too old") << hash + QStringLiteral("\t999999999\ta\ts") << false << 0.0 << QString();
        QTest::newRow("missing field")
            << hash + QStringLiteral("\t1700000000\ta") << false << 0.0 << QString();
        QTest::newRow("empty subject")
            << hash + QStringLiteral("\t1700000000\ta\t") << true << 1700000000.0 << QString();
        // A forged commit time beyond any date is skipped, not cast out of range.
        QTest::newRow("beyond any date")
            << hash + QStringLiteral("\t1e300\ta\ts") << false << 0.0 << QString();
        QTest::newRow("beyond qint64 ms")
            << hash + QStringLiteral("\t18446744073709551615\ta\ts") << false << 0.0 << QString();
    }
    void commitLines() {
        QFETCH(QString, line);
        QFETCH(bool, kept);
        QFETCH(double, unixSeconds);
        QFETCH(QString, subject);
        const auto commits = GitOutputParser::parseCommits(line, QStringLiteral("p"), QStringLiteral("/h/p"));
        QCOMPARE(commits.size(), kept ? 1 : 0);
        if (!kept) return;
        const GitCommit &commit = commits.first();
        QCOMPARE(commit.id, line.section(QLatin1Char('\t'), 0, 0) + QStringLiteral("/h/p"));
        QCOMPARE(commit.hash, QStringLiteral("0123456"));
        QCOMPARE(commit.date.toMSecsSinceEpoch(), qint64(unixSeconds * 1000 + 0.5));
        QCOMPARE(commit.subject, subject);
        QCOMPARE(commit.projectName, QStringLiteral("p"));
    }

    void outsideTextIsBounded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("bounded");
        QTest::newRow("short") << QStringLiteral("修复") << 5 << QStringLiteral("修复");
        QTest::newRow("exactly the limit") << QStringLiteral("abcde") << 5 << QStringLiteral("abcde");
        QTest::newRow("one more") << QStringLiteral("abcdef") << 5 << QStringLiteral("abcd…");
        // "a😀…": the pair that would be split goes whole.
        QTest::newRow("pair at the cut") << QStringLiteral("abc😀def") << 5 << QStringLiteral("abc…");
    }
    void outsideTextIsBounded() {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, bounded);
        QCOMPARE(OutsideText::bounded(text, limit), bounded);
    }

    void hugeCommitFieldsAreCut() {
        const QString subject(8 * 1024 * 1024, QLatin1Char('s'));
        const QString author(5000, QLatin1Char('a'));
        const auto commits = GitOutputParser::parseCommits(
            QStringLiteral("0123456789abcdef0123456789abcdef01234567\t1700000000\t") + author +
                QLatin1Char('\t') + subject,
            QStringLiteral("p"), QStringLiteral("/h/p"));
        QCOMPARE(commits.size(), 1);
        QCOMPARE(commits.first().subject.size(), OutsideText::lineLimit);
        QVERIFY(commits.first().subject.endsWith(QStringLiteral("s…")));
        QCOMPARE(commits.first().author.size(), OutsideText::nameLimit);
    }

    void badLinesAreSkippedOthersKept() {
        const QString text =
            QStringLiteral("aaaaaaaa\t1700000200\ta\tnewest\n\nbroken line\nbbbbbbbb\t1700000100\tb\tolder");
        const auto commits = GitOutputParser::parseCommits(text, QStringLiteral("p"), QStringLiteral("/h/p"));
        QCOMPARE(commits.size(), 2);
        QCOMPARE(commits.at(0).subject, QStringLiteral("newest"));
        QCOMPARE(commits.at(1).subject, QStringLiteral("older"));
        QVERIFY(
            GitOutputParser::parseCommits(QString(), QStringLiteral("p"), QStringLiteral("/h/p")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(GitOutputParsingTest)
#include "GitOutputParsingTest.moc"
