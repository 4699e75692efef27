#include "Services/AttentionWords.h"
#include "Services/CatalogDiskCache.h"
#include "Services/GitProject.h"
#include "Services/ProjectAttention.h"
#include "Services/ReferenceDate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class GitRecordsTest : public QObject {
    Q_OBJECT

    static QJsonObject parse(const char *json) { return QJsonDocument::fromJson(json).object(); }

    static GitCommit sampleCommit() {
        return {QStringLiteral("abcdef0123/h/p"),
                QStringLiteral("abcdef0"),
                ReferenceDate::dateTimeFromUnixSeconds(1700000000.5),
                QStringLiteral("作者"),
                QStringLiteral("subject\twith tab"),
                QStringLiteral("p"),
                QStringLiteral("/h/p")};
    }

  private Q_SLOTS:
    void commitTimestampIsSecondsSince2001() {
        GitCommit commit = sampleCommit();
        commit.date = ReferenceDate::dateTimeFromUnixSeconds(1700000000);
        QCOMPARE(commit.toJson().value("date").toDouble(), 721692800.0);
    }

    void projectRoundTripKeepsEveryField() {
        GitProject project;
        project.id = project.path = QStringLiteral("/h/至关重要/\"<img src=x>\\");
        project.name = QStringLiteral("\"<img src=x>\\");
        project.gitRootPath = project.path + QStringLiteral("/app");
        project.remoteURL = QStringLiteral("git@forge:team/app.git");
        project.branch = QStringLiteral("main");
        project.latitude = 30.25;
        project.longitude = -120.5;
        project.placeLabel = QStringLiteral("杭州 · 自动落点");
        project.recentCommits = {sampleCommit()};
        project.lastCommit = sampleCommit();
        project.aheadBehind = QStringLiteral("ahead 3, behind 12");
        project.isDirty = true;
        project.aheadCount = 3;
        project.behindCount = 12;
        project.gitFailure = QStringLiteral("git status 超时（15 秒内未结束）");
        project.fetchFailure = QStringLiteral("git fetch 超时（30 秒内未结束）");
        GitRepositoryState repository;
        repository.path = *project.gitRootPath;
        repository.remoteURL = project.remoteURL;
        repository.branch = QStringLiteral("HEAD (no branch)");
        repository.hasCommits = repository.isDirty = repository.withoutRemote = repository.countsTruncated =
            true;
        repository.aheadCount = 1;
        repository.behindCount = 2;
        repository.gitFailure = QStringLiteral("git log 退出码 128");
        repository.branches = {{QStringLiteral("feature/x"), QStringLiteral("origin/feature/x"), false, 3, 1},
                               {QStringLiteral("gone"), QStringLiteral("origin/gone"), true, 0, 0},
                               {QStringLiteral("solo"), std::nullopt, false, 0, 0}};
        repository.localOnlyCount = 4;
        repository.stashCount = 5;
        repository.operation = GitOperation::rebase;
        repository.operationBranch = QStringLiteral("feature/x");
        repository.stagedCount = 6;
        repository.unstagedCount = 7;
        repository.untrackedCount = 8;
        repository.conflictedCount = 9;
        GitRepositoryState other;
        other.path = project.path + QStringLiteral("/old");
        other.branch = QStringLiteral("main");
        project.repositories = {repository, other};
        const QByteArray bytes = QJsonDocument(project.toJson()).toJson(QJsonDocument::Compact);
        QCOMPARE(GitProject::fromJson(QJsonDocument::fromJson(bytes).object()), project);
    }

    // A cache written before every repository was followed has no "repositories": it still loads,
    // and the attention rule reads what its own fields say.
    void olderRecordsStillLoadAndCount() {
        const auto project = GitProject::fromJson(parse(
            R"({"id":"/h/p","name":"p","path":"/h/p","branch":"main","latitude":1,"longitude":2,"placeLabel":"x",)"
            R"("gitRootPath":"/h/p","isDirty":true,"aheadCount":0,"behindCount":2})"));
        QVERIFY(project);
        QVERIFY(project->repositories.isEmpty());
        const QList<GitRepositoryState> states = project->repositoryStates();
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.first().path, QStringLiteral("/h/p"));
        QStringList words;
        for (const AttentionReason &reason : ProjectAttention::reasons(*project))
            words << AttentionWords::line(reason);
        QCOMPARE(words,
                 (QStringList{QStringLiteral("有未提交的改动"), QStringLiteral("main：落后 2 个提交")}));
        QVERIFY(!GitRepositoryState::fromJson(
            parse(R"({"path":"/h/p","branch":"main","operation":"teleport"})")));
        QVERIFY(
            !GitRepositoryState::fromJson(parse(R"({"path":"/h/p","branch":"main","stashCount":"two"})")));
    }

    void absentOptionalsAreLeftOut() {
        GitProject project;
        project.id = project.path = QStringLiteral("/h/p");
        project.name = QStringLiteral("p");
        project.branch = QStringLiteral("—");
        const QJsonObject json = project.toJson();
        for (const char *key : {"remoteURL", "lastCommit", "aheadBehind", "gitRootPath", "gitFailure"})
            QVERIFY2(!json.contains(QLatin1String(key)), key);
        QCOMPARE(json.value("recentCommits").toArray().size(), 0);
        QVERIFY(json.value("recentCommits").isArray());
        QCOMPARE(json.value("isDirty").toBool(true), false);
        QCOMPARE(json.value("aheadCount").toInt(-1), 0);
        QCOMPARE(json.value("behindCount").toInt(-1), 0);
    }

    void missingKeysReadAsDefaults() {
        const auto project = GitProject::fromJson(parse(
            R"({"id":"/h/p","name":"p","path":"/h/p","branch":"—","latitude":1,"longitude":2,"placeLabel":"x"})"));
        QVERIFY(project);
        QVERIFY(project->recentCommits.isEmpty());
        QCOMPARE(project->isDirty, false);
        QCOMPARE(project->aheadCount, 0);
        QCOMPARE(project->behindCount, 0);
        QVERIFY(!project->gitRootPath);
        QVERIFY(!project->isGitStateUnknown()); // caches older than the unknown state read as known
    }

    void missingRequiredKeyOrWrongTypeFails_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no placeLabel")
            << QByteArray(R"({"id":"/h/p","name":"p","path":"/h/p","branch":"","latitude":1,"longitude":2})");
        QTest::newRow("latitude as text") << QByteArray(
            R"({"id":"/h/p","name":"p","path":"/h/p","branch":"","latitude":"1","longitude":2,"placeLabel":"x"})");
        QTest::newRow("commit without author") << QByteArray(
            R"({"id":"/h/p","name":"p","path":"/h/p","branch":"","latitude":1,"longitude":2,"placeLabel":"x",)"
            R"("recentCommits":[{"id":"a","hash":"a","date":1,"subject":"s","projectName":"p","projectPath":"/h/p"}]})");
        // Numbers no field can hold are rejected, never cast out of range.
        QTest::newRow("count 1e300") << QByteArray(
            R"({"id":"/h/p","name":"p","path":"/h/p","branch":"","latitude":1,"longitude":2,"placeLabel":"x",)"
            R"("aheadCount":1e300})");
        QTest::newRow("count 2^63") << QByteArray(
            R"({"id":"/h/p","name":"p","path":"/h/p","branch":"","latitude":1,"longitude":2,"placeLabel":"x",)"
            R"("behindCount":9223372036854775808})");
        QTest::newRow("commit date 1e300") << QByteArray(
            R"({"id":"/h/p","name":"p","path":"/h/p","branch":"","latitude":1,"longitude":2,"placeLabel":"x",)"
            R"("lastCommit":{"id":"a","hash":"a","date":1e300,"author":"x","subject":"s","projectName":"p","projectPath":"/h/p"}})");
        QTest::newRow("failure as number") << QByteArray(
            R"({"id":"/h/p","name":"p","path":"/h/p","branch":"","latitude":1,"longitude":2,"placeLabel":"x",)"
            R"("gitFailure":1})");
    }
    void missingRequiredKeyOrWrongTypeFails() {
        QFETCH(QByteArray, json);
        QVERIFY(!GitProject::fromJson(QJsonDocument::fromJson(json).object()));
    }

    void gitRootRepair_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<bool>("expectRoot");
        const QByteArray commit =
            R"({"id":"a/h/p","hash":"a","date":1,"author":"x","subject":"s","projectName":"p","projectPath":"/h/p"})";
        QTest::newRow("commit") << QByteArray(R"("branch":"—","lastCommit":)" + commit) << true;
        QTest::newRow("no commit, dash") << QByteArray(R"("branch":"—")") << false;
        QTest::newRow("no commit, main") << QByteArray(R"("branch":"main")") << true;
        QTest::newRow("no commit, empty") << QByteArray(R"("branch":"")") << false;
    }
    void gitRootRepair() {
        QFETCH(QByteArray, extra);
        QFETCH(bool, expectRoot);
        const auto project = GitProject::fromJson(
            QJsonDocument::fromJson(
                R"({"id":"/h/p","name":"p","path":"/h/p","latitude":1,"longitude":2,"placeLabel":"x",)" +
                extra + "}")
                .object());
        QVERIFY(project);
        QCOMPARE(project->gitRootPath.has_value(), expectRoot);
        if (expectRoot) QCOMPARE(*project->gitRootPath, QStringLiteral("/h/p"));
    }

    void cacheVersions_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<int>("version");
        QTest::newRow("v2") << QByteArray(R"({"version":2,"savedAt":1,"projects":[]})") << true << 2;
        QTest::newRow("v1") << QByteArray(R"({"version":1,"savedAt":1,"projects":[]})") << true << 1;
        QTest::newRow("no version") << QByteArray(R"({"savedAt":1,"projects":[]})") << true << 1;
        QTest::newRow("no savedAt") << QByteArray(R"({"version":2,"projects":[]})") << false << 0;
        QTest::newRow("truncated") << QByteArray("{\"version\":2,\"savedAt\":1,\"proj") << false << 0;
        QTest::newRow("array") << QByteArray("[]") << false << 0;
        QTest::newRow("savedAt 1e300")
            << QByteArray(R"({"version":2,"savedAt":1e300,"projects":[]})") << false << 0;
        QTest::newRow("version 1e300")
            << QByteArray(R"({"version":1e300,"savedAt":1,"projects":[]})") << false << 0;
    }
    void cacheVersions() {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(int, version);
        const auto cache = CatalogDiskCache::decode(json);
        QCOMPARE(cache.has_value(), decodes);
        if (cache) QCOMPARE(cache->version, version);
    }

    void browserRemoteURL_data() {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("url"); // empty = absent
        QTest::addColumn<QString>("shortName");
        QTest::newRow("scp") << QStringLiteral("git@forge:team/app.git")
                             << QStringLiteral("https://forge/team/app") << QStringLiteral("team/app");
        QTest::newRow("ssh git@") << QStringLiteral("ssh://git@forge/group/app.git")
                                  << QStringLiteral("https://forge/group/app") << QStringLiteral("group/app");
        QTest::newRow("ssh user port")
            << QStringLiteral("ssh://deploy@forge:2222/srv/app")
            << QStringLiteral("https://forge:2222/srv/app") << QStringLiteral("srv/app");
        QTest::newRow("https") << QStringLiteral("https://forge/a/b/c.git")
                               << QStringLiteral("https://forge/a/b/c") << QStringLiteral("b/c");
        QTest::newRow("local path") << QStringLiteral("/srv/git/app.git") << QStringLiteral("/srv/git/app")
                                    << QStringLiteral("git/app");
        QTest::newRow("scp empty path")
            << QStringLiteral("git@forge:") << QStringLiteral("") << QStringLiteral("无远程");
        QTest::newRow("blanks") << QStringLiteral("  \n ") << QStringLiteral("") << QStringLiteral("无远程");
        QTest::newRow("git@ no colon")
            << QStringLiteral("git@forge") << QStringLiteral("git@forge") << QStringLiteral("git@forge");
        QTest::newRow("host only") << QStringLiteral("https://forge") << QStringLiteral("https://forge")
                                   << QStringLiteral("forge");
        QTest::newRow("padded") << QStringLiteral("  git@forge:team/app.git\n")
                                << QStringLiteral("https://forge/team/app") << QStringLiteral("team/app");
        // A token in the remote never reaches the browser, the clipboard or a label.
        QTest::newRow("token") << QStringLiteral("https://oauth2:glpat-XXXX@forge/g/r.git")
                               << QStringLiteral("https://forge/g/r") << QStringLiteral("g/r");
        QTest::newRow("password with @") << QStringLiteral("https://me:p@ss@forge:8443/g/r")
                                         << QStringLiteral("https://forge:8443/g/r") << QStringLiteral("g/r");
        QTest::newRow("ssh password") << QStringLiteral("ssh://deploy:secret@forge/srv/app.git")
                                      << QStringLiteral("https://forge/srv/app") << QStringLiteral("srv/app");
    }

    void remotesLoseTheirSecretsByScheme_data() {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("clean");
        QTest::newRow("token") << "https://oauth2:glpat-XXXX@forge/g/r.git"
                               << "https://forge/g/r.git";
        QTest::newRow("user only") << "https://me@forge/g/r"
                                   << "https://forge/g/r";
        QTest::newRow("HTTPS in capitals") << "HTTPS://me:pw@forge/g/r"
                                           << "HTTPS://forge/g/r";
        QTest::newRow("ssh keeps its user") << "ssh://git@forge:22/g/r.git"
                                            << "ssh://git@forge:22/g/r.git";
        QTest::newRow("ssh loses the password") << "ssh://deploy:s3cr@t@forge/srv/app.git"
                                                << "ssh://deploy@forge/srv/app.git";
        QTest::newRow("ftp loses the password") << "ftp://me:pw@forge/r.git"
                                                << "ftp://me@forge/r.git";
        QTest::newRow("git+ssh user only") << "git+ssh://git@forge/r.git"
                                           << "git+ssh://git@forge/r.git";
        QTest::newRow("@ in the path stays") << "https://forge/g/@scope/r"
                                             << "https://forge/g/@scope/r";
        QTest::newRow("scp form keeps its user") << "git@forge:team/app.git"
                                                 << "git@forge:team/app.git";
        QTest::newRow("local path") << "/srv/git/app.git"
                                    << "/srv/git/app.git";
    }
    void remotesLoseTheirSecretsByScheme() {
        QFETCH(QString, remote);
        QFETCH(QString, clean);
        QCOMPARE(GitProject::withoutSecrets(remote), clean);
        // Caches written before the cleaning get cleaned when read.
        const auto project = GitProject::fromJson(QJsonObject{{"id", "/h/p"},
                                                              {"name", "p"},
                                                              {"path", "/h/p"},
                                                              {"branch", "main"},
                                                              {"latitude", 1},
                                                              {"longitude", 2},
                                                              {"placeLabel", "x"},
                                                              {"remoteURL", remote}});
        QVERIFY(project);
        QCOMPARE(project->remoteURL.value_or(QString()), clean);
    }
    void browserRemoteURL() {
        QFETCH(QString, remote);
        QFETCH(QString, url);
        QFETCH(QString, shortName);
        QCOMPARE(GitProject::browserRemoteURL(remote).value_or(QString()), url);
        QCOMPARE(GitProject::shortRemoteName(remote), shortName);
    }

    void shortRemoteNameOfAbsentRemote() {
        QCOMPARE(GitProject::shortRemoteName(std::nullopt), QStringLiteral("无远程"));
    }

    void rootShortLabel_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("label");
        QTest::newRow("lab") << QStringLiteral("/home/u/至关重要的lab/x") << QStringLiteral("LAB");
        QTest::newRow("core") << QStringLiteral("/home/u/至关重要/x") << QStringLiteral("核心");
        QTest::newRow("persistent") << QStringLiteral("/home/u/重要不可删除/x") << QStringLiteral("永存");
        QTest::newRow("root itself") << QStringLiteral("/home/u/至关重要") << QStringLiteral("核心");
        // Other roots tag their projects with their own folder name.
        QTest::newRow("similar name")
            << QStringLiteral("/home/u/至关重要之外/x") << QStringLiteral("至关重要之外");
        QTest::newRow("outside home") << QStringLiteral("/srv/至关重要/x") << QStringLiteral("至关重要");
        QTest::newRow("~/src") << QStringLiteral("/home/u/src/tolvane") << QStringLiteral("src");
        QTest::newRow("the file system's root") << QStringLiteral("/x") << QStringLiteral("—");
    }
    void rootShortLabel() {
        QFETCH(QString, path);
        QFETCH(QString, label);
        GitProject project;
        project.path = path;
        QCOMPARE(project.rootShortLabel(QStringLiteral("/home/u")), label);
    }

    void nestedRepoLabel_data() {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("label"); // empty = absent
        QTest::newRow("nested") << QStringLiteral("/h/p/a/b") << QStringLiteral("a/b");
        QTest::newRow("elsewhere") << QStringLiteral("/elsewhere/q") << QStringLiteral("q");
        QTest::newRow("same") << QStringLiteral("/h/p") << QStringLiteral("");
        QTest::newRow("sibling prefix") << QStringLiteral("/h/pq") << QStringLiteral("pq");
    }
    void nestedRepoLabel() {
        QFETCH(QString, root);
        QFETCH(QString, label);
        GitProject project;
        project.path = QStringLiteral("/h/p");
        project.gitRootPath = root;
        QCOMPARE(project.nestedRepoLabel().value_or(QString()), label);
    }

    void formatRelative_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        const QDateTime now(QDate(2026, 6, 15), QTime(15, 30, 0), Qt::LocalTime);
        QTest::newRow("40 s ago today") << now.addSecs(-40) << now << QStringLiteral("今天 15:29");
        QTest::newRow("yesterday") << now.addDays(-1) << now << QStringLiteral("昨天 15:30");
        QTest::newRow("3 days") << now.addDays(-3) << now << QStringLiteral("3天前");
        QTest::newRow("8 days same year") << now.addDays(-8) << now << QStringLiteral("6月7日 15:30");
        QTest::newRow("other year") << now.addYears(-2) << now << QStringLiteral("2024年6月15日");
        QTest::newRow("30 min future") << now.addSecs(1800) << now << QStringLiteral("今天 16:00");
        QTest::newRow("2 h future") << now.addSecs(7200) << now << QStringLiteral("—");
        QTest::newRow("before 2001-09-09")
            << QDateTime::fromSecsSinceEpoch(999999999) << now << QStringLiteral("—");
        // Days count on the calendar: never "1天前" for a day older than "昨天".
        const QDateTime justAfterMidnight(QDate(2026, 6, 15), QTime(0, 10, 0), Qt::LocalTime);
        const QDateTime lateEvening(QDate(2026, 6, 15), QTime(23, 50, 0), Qt::LocalTime);
        QTest::newRow("20 min ago, before midnight")
            << justAfterMidnight.addSecs(-20 * 60) << justAfterMidnight << QStringLiteral("昨天 23:50");
        QTest::newRow("yesterday, almost two days ago")
            << QDateTime(QDate(2026, 6, 14), QTime(0, 5), Qt::LocalTime) << lateEvening
            << QStringLiteral("昨天 00:05");
        QTest::newRow("day before yesterday, 24 h ago")
            << QDateTime(QDate(2026, 6, 13), QTime(23, 59), Qt::LocalTime) << justAfterMidnight
            << QStringLiteral("2天前");
        QTest::newRow("day before yesterday, 44 h ago") << justAfterMidnight.addSecs(-2 * 86400 + 3600 * 4)
                                                        << justAfterMidnight << QStringLiteral("2天前");
        QTest::newRow("6 days, almost 7 × 24 h") << QDateTime(QDate(2026, 6, 9), QTime(0, 5), Qt::LocalTime)
                                                 << lateEvening << QStringLiteral("6天前");
        QTest::newRow("7 days, less than 7 × 24 h")
            << QDateTime(QDate(2026, 6, 8), QTime(23, 50), Qt::LocalTime) << justAfterMidnight
            << QStringLiteral("6月8日 23:50");
        QTest::newRow("minutes ahead, past midnight")
            << lateEvening.addSecs(30 * 60) << lateEvening << QStringLiteral("刚刚");
        const QDateTime newYear(QDate(2026, 1, 1), QTime(0, 10, 0), Qt::LocalTime);
        QTest::newRow("new year's eve") << newYear.addSecs(-3600) << newYear << QStringLiteral("昨天 23:10");
        QTest::newRow("last year, a week ago")
            << newYear.addDays(-7) << newYear << QStringLiteral("2025年12月25日");
    }
    void formatRelative() {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QCOMPARE(GitCommit::formatRelative(date, now), text);
    }
};

QTEST_GUILESS_MAIN(GitRecordsTest)
#include "GitRecordsTest.moc"
