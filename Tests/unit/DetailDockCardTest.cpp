#include "Views/Pages/Map/Overlay/DetailDockCard.h"
#include "HUDSamples.h"
#include "Services/MotionGate.h"
#include "Views/Kit/PlainToolTip.h"
#include "Views/Pages/Map/Overlay/DetailDockRemoteTag.h"
#include "Views/Pages/Map/Tactical/TacticalCommitSubCard.h"
#include "Views/Pages/Map/Tactical/TacticalHUDActionButton.h"
#include "WidgetProbe.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using Style = TacticalHUDActionButton::Style;

namespace {
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

int commitCards(const DetailDockCard &card) {
    int n = 0;
    for (const TacticalCommitSubCard *sub : card.commitCards())
        n += sub->isVisibleTo(&card) && !sub->isPlaceholder();
    return n;
}

int placeholderCards(const DetailDockCard &card) {
    int n = 0;
    for (const TacticalCommitSubCard *sub : card.commitCards())
        n += sub->isVisibleTo(&card) && sub->isPlaceholder();
    return n;
}
} // namespace

class DetailDockCardTest : public QObject {
    Q_OBJECT
    MotionGate m_gate;

  private Q_SLOTS:
    void commitRow_data() {
        QTest::addColumn<int>("commits");
        QTest::addColumn<bool>("onlyLastCommit");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("workingCopy");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("placeholders");
        QTest::addColumn<QString>("emptyText");
        QTest::newRow("five commits") << 5 << false << false << true << 3 << 0 << QString();
        // Placeholders only while the commits load; afterwards the real ones alone.
        QTest::newRow("one commit") << 1 << false << false << true << 1 << 0 << QString();
        QTest::newRow("two commits") << 2 << false << false << true << 2 << 0 << QString();
        QTest::newRow("one commit, loading") << 1 << false << true << true << 1 << 2 << QString();
        QTest::newRow("only a last commit") << 1 << true << false << true << 1 << 0 << QString();
        QTest::newRow("none, loading") << 0 << false << true << true << 0 << 3 << QString();
        QTest::newRow("none, read") << 0 << false << false << true << 0 << 0
                                    << QStringLiteral("暂无提交记录");
        QTest::newRow("no working copy") << 0 << false << false << false << 0 << 0
                                         << QStringLiteral("该目录下未发现 Git 仓库（已扫一层/二层子目录）");
    }
    void commitRow() {
        QFETCH(int, commits);
        QFETCH(bool, onlyLastCommit);
        QFETCH(bool, loading);
        QFETCH(bool, workingCopy);
        QFETCH(int, shown);
        QFETCH(int, placeholders);
        QFETCH(QString, emptyText);
        GitProject project = HUDSamples::project(QStringLiteral("atlas"), commits);
        if (onlyLastCommit) project.recentCommits.clear();
        if (!workingCopy) project.gitRootPath.reset();
        DetailDockCard card(m_gate);
        card.resize(900, card.sizeHint().height());
        card.setProject(project);
        card.setLoadingCommits(loading);
        QCOMPARE(commitCards(card), shown);
        QCOMPARE(placeholderCards(card), placeholders);
        QCOMPARE(card.emptyStateText().value_or(QString()), emptyText);
        if (shown > 0)
            QCOMPARE(*card.commitCards()[0]->commit(), DetailDockCard::displayCommits(project).first());
        // The cards' row is taller than the empty state's; the card follows it.
        QCOMPARE(card.height(), emptyText.isEmpty() ? 150 : 126);
        if (QByteArray(QTest::currentDataTag()) == "one commit") {
            QVERIFY(showOnStage(&card));
            saveShot(&card, QStringLiteral("dock-one-commit"));
        }
    }

    void statusLine_data() {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QString>("aheadBehind");
        QTest::addColumn<bool>("unknown");
        QTest::addColumn<QStringList>("line");
        QTest::newRow("clean") << false << QString() << false << QStringList{"main"};
        QTest::newRow("dirty") << true << QString() << false << QStringList{"main", "未提交改动"};
        QTest::newRow("dirty and ahead")
            << true << QStringLiteral("ahead 1") << false << QStringList{"main", "ahead 1", "未提交改动"};
        // Git could not tell: no claim either way.
        QTest::newRow("unknown") << true << QString() << true << QStringList{"main", "? 状态未知"};
    }
    void statusLine() {
        QFETCH(bool, dirty);
        QFETCH(QString, aheadBehind);
        QFETCH(bool, unknown);
        QFETCH(QStringList, line);
        GitProject project = HUDSamples::project(QStringLiteral("atlas"), 3);
        project.branch = QStringLiteral("main");
        project.isDirty = dirty;
        if (!aheadBehind.isEmpty()) project.aheadBehind = aheadBehind;
        if (unknown) project.gitFailure = QStringLiteral("git status 超时（15 秒内未结束）");
        DetailDockCard card(m_gate);
        card.resize(900, 150);
        card.setProject(project);
        QCOMPARE(card.statusLine(), line);
        if (QByteArray(QTest::currentDataTag()) == "dirty and ahead") {
            QVERIFY(showOnStage(&card));
            saveShot(&card, QStringLiteral("dock-dirty"));
        }
    }

    void remote_data() {
        QTest::addColumn<std::optional<QString>>("remote");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("tagEnabled");
        QTest::addColumn<QString>("help");
        QTest::addColumn<bool>("opens"); // the "远程" button
        QTest::addColumn<QString>("buttonHelp");
        QTest::newRow("github") << std::optional<QString>(QStringLiteral("git@github.com:lin/atlas.git"))
                                << QStringLiteral("— lin/atlas") << true
                                << QStringLiteral("https://github.com/lin/atlas") << true
                                << QStringLiteral("https://github.com/lin/atlas");
        QTest::newRow("absent") << std::optional<QString>() << QStringLiteral("— 无远程") << false
                                << QStringLiteral("无远程") << false << QStringLiteral("无远程");
        QTest::newRow("empty") << std::optional<QString>(QString()) << QStringLiteral("— 无远程") << true
                               << QStringLiteral("无远程") << false << QStringLiteral("无远程地址");
        // A record from an old cache may still carry a token: no label or tooltip shows it.
        QTest::newRow("token") << std::optional<QString>(
                                      QStringLiteral("https://oauth2:glpat-XXXX@forge/g/atlas.git"))
                               << QStringLiteral("— g/atlas") << true
                               << QStringLiteral("https://forge/g/atlas") << true
                               << QStringLiteral("https://forge/g/atlas");
        // Copying such a remote still helps; opening it in a browser cannot.
        QTest::newRow("local path") << std::optional<QString>(QStringLiteral("/srv/git/atlas.git"))
                                    << QStringLiteral("— git/atlas") << true
                                    << QStringLiteral("/srv/git/atlas") << false
                                    << QStringLiteral("远程是本地路径，没有网页可打开");
        QTest::newRow("file url") << std::optional<QString>(QStringLiteral("file:///srv/git/atlas.git"))
                                  << QStringLiteral("— git/atlas") << true
                                  << QStringLiteral("file:///srv/git/atlas") << false
                                  << QStringLiteral("远程是本地路径，没有网页可打开");
        QTest::newRow("git protocol")
            << std::optional<QString>(QStringLiteral("git://forge/atlas.git")) << QStringLiteral("— atlas")
            << true << QStringLiteral("git://forge/atlas") << false
            << QStringLiteral("远程地址没有网页形式，浏览器打不开");
    }
    void remote() {
        QFETCH(std::optional<QString>, remote);
        QFETCH(QString, tag);
        QFETCH(bool, tagEnabled);
        QFETCH(QString, help);
        QFETCH(bool, opens);
        QFETCH(QString, buttonHelp);
        DetailDockCard card(m_gate);
        card.resize(900, 150);
        card.setProject(HUDSamples::project(QStringLiteral("atlas"), 3, remote));
        QCOMPARE(card.remoteTag()->text(), tag);
        QCOMPARE(card.remoteTag()->isEnabled(), tagEnabled);
        QCOMPARE(card.remoteTag()->hasRemote(), tagEnabled);
        QCOMPARE(card.remoteTag()->toolTip(), plainToolTip(help));
        TacticalHUDActionButton *button = card.buttons()[1];
        QCOMPARE(button->title(), QStringLiteral("远程"));
        QCOMPARE(button->isEnabled(), opens);
        QCOMPARE(button->style(), opens ? Style::primary : Style::muted);
        QCOMPARE(button->toolTip(), plainToolTip(buttonHelp));

        QVERIFY(showOnStage(&card));
        QSignalSpy remoteSpy(&card, &DetailDockCard::remoteRequested);
        QSignalSpy copySpy(&card, &DetailDockCard::copyRemoteRequested);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->visualRect().center());
        QTest::mouseClick(card.remoteTag(), Qt::LeftButton, {}, card.remoteTag()->rect().center());
        QCOMPARE(remoteSpy.count(), opens ? 1 : 0);
        QCOMPARE(copySpy.count(), tagEnabled ? 1 : 0);
        saveShot(&card, QStringLiteral("dock-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    }

    void unknownGitStateIsMarkedWithItsReason() {
        DetailDockCard card(m_gate);
        card.resize(900, 150);
        GitProject project = HUDSamples::project(QStringLiteral("atlas"), 3);
        card.setProject(project);
        QVERIFY(card.toolTip().isEmpty());
        project.gitFailure = QStringLiteral("git status 超时（15 秒内未结束）");
        card.setProject(project);
        QCOMPARE(card.toolTip(),
                 Qt::convertFromPlainText(QStringLiteral("Git 状态未知：git status 超时（15 秒内未结束）")));
        // The remote tag moves right to make room for the mark.
        DetailDockCard known(m_gate);
        known.resize(900, 150);
        known.setProject(HUDSamples::project(QStringLiteral("atlas"), 3));
        QVERIFY(card.remoteTag()->x() > known.remoteTag()->x());
        QVERIFY(showOnStage(&card));
        saveShot(&card, QStringLiteral("dock-unknown"));
    }

    void buttons() {
        DetailDockCard card(m_gate);
        const QStringList titles{QStringLiteral("访达"), QStringLiteral("远程"), QStringLiteral("Cursor"),
                                 QStringLiteral("终端"), QString()};
        const QStringList helps{QStringLiteral("在访达中显示"), QStringLiteral("无远程"),
                                QStringLiteral("用 Cursor 打开项目"), QStringLiteral("在终端打开项目目录"),
                                QStringLiteral("关闭")};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(card.buttons()[size_t(i)]->title(), titles[i]);
            if (i != 1) QCOMPARE(card.buttons()[size_t(i)]->toolTip(), helps[i]);
        }
        QCOMPARE(card.buttons()[4]->style(), Style::ghost);
        QCOMPARE(card.buttons()[4]->accessibleName(), QStringLiteral("关闭"));
        QCOMPARE(card.buttons()[4]->visualRect().size(), QSize(28, 28));

        card.resize(1000, 150);
        card.setProject(HUDSamples::project(QStringLiteral("atlas"), 2));
        QVERIFY(showOnStage(&card));
        const std::array<void (DetailDockCard::*)(), 5> requests{
            &DetailDockCard::revealRequested, &DetailDockCard::remoteRequested,
            &DetailDockCard::openCursorRequested, &DetailDockCard::openTerminalRequested,
            &DetailDockCard::closeRequested};
        for (size_t i = 0; i < requests.size(); ++i) {
            QSignalSpy spy(&card, requests[i]);
            QTest::mouseClick(card.buttons()[i], Qt::LeftButton, {},
                              card.buttons()[i]->visualRect().center());
            QCOMPARE(spy.count(), 1);
        }
        // The buttons sit right of the facts, the close button last at the right padding.
        QCOMPARE(card.buttons()[4]->geometry().right() - TacticalHUDActionButton::glowRoom,
                 card.width() - 12 - 1);
    }

    // Only a different project or loading flag repaints the card; an equal one is taken silently.
    void repaintsOnlyOnChange() {
        DetailDockCard card(m_gate);
        card.resize(900, 150);
        GitProject project = HUDSamples::project(QStringLiteral("atlas"), 3);
        card.setProject(project);
        QVERIFY(showOnStage(&card));
        settle();
        PaintCounter paints(&card);
        card.setProject(project);
        card.setLoadingCommits(false);
        settle();
        QCOMPARE(paints.count(), 0);
        project.aheadBehind = QStringLiteral("ahead 2");
        card.setProject(project);
        settle();
        QVERIFY(paints.count() > 0);
        saveShot(&card, QStringLiteral("dock-ahead"));
    }
};

QTEST_MAIN(DetailDockCardTest)
#include "DetailDockCardTest.moc"
