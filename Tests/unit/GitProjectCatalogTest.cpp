#include "Services/GitProjectCatalog.h"
#include "FakeWorkspace.h"
#include "GitFixture.h"
#include "Services/CatalogDiskCache.h"
#include "Services/OutsideText.h"
#include "Services/ProjectAttention.h"
#include "Services/ProjectListing.h"
#include "Services/ProjectPlacement.h"
#include "Services/SupportFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

// The catalog's refresh cycle over a fixture home with real repositories.
class GitProjectCatalogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GitFixture> m_home;

    QString geoFile() const { return SupportFiles::supportDir() + QStringLiteral("/project-geo.json"); }
    QString cacheFile() const {
        return SupportFiles::supportDir() + QStringLiteral("/project-catalog-cache.json");
    }

    void writeCache(int version, qint64 ageSeconds, const QList<GitProject> &projects) {
        CatalogDiskCache cache{version, QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), projects};
        QVERIFY(SupportFiles::writeAtomically(QStringLiteral("project-catalog-cache.json"), cache.encode()));
    }

    static GitProject project(const QString &path, bool dirty = false, qint64 ahead = 0,
                              const QString &remote = {}) {
        GitProject p;
        p.id = p.path = path;
        p.name = QFileInfo(path).fileName();
        p.branch = QStringLiteral("main");
        p.placeLabel = QStringLiteral("杭州 · 自动落点");
        p.isDirty = dirty;
        p.aheadCount = ahead;
        if (!remote.isEmpty()) p.remoteURL = remote;
        return p;
    }

    static void waitForReload(GitProjectCatalog &catalog) {
        QSignalSpy finished(&catalog, &GitProjectCatalog::reloadFinished);
        QVERIFY(finished.wait(20000));
    }

    static const GitProject &find(const GitProjectCatalog &catalog, const QString &id) {
        static const GitProject none;
        for (const GitProject &project : catalog.projects())
            if (project.id == id) return project;
        return none;
    }

    // A git that hangs (its sleeping child's pid noted in "pids") for working copies whose path
    // contains `hangingOn`, and is the real git for the others.
    QString hangingGit(const QString &hangingOn) const {
        return m_home->writeScript(
            QStringLiteral("fake-git"),
            QStringLiteral("case \"$2\" in\n*%1*) sleep 600 & echo $! >> '%2'; wait ;;\n"
                           "*) exec /usr/bin/git \"$@\" ;;\nesac\n")
                .arg(hangingOn, pidsFile()));
    }
    QString pidsFile() const { return m_home->path(QStringLiteral("pids")); }
    QStringList hungPids() const {
        QFile file(pidsFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void verifyHungGitsAreGone() const {
        for (const QString &pid : hungPids())
            QTRY_VERIFY2(!QFile::exists(QStringLiteral("/proc/") + pid), qPrintable(pid));
    }

    static QByteArray readFile(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private Q_SLOTS:
    void cleanup() {
        GitRunner::setExecutableForTesting(QStringLiteral("/usr/bin/git"));
        GitRunner::setTimeLimitForTesting(GitRunner::defaultTimeLimitMs);
    }

    void init() {
        m_home = std::make_unique<GitFixture>();
        qputenv("HOME", m_home->root().toUtf8());
        qputenv("XDG_DATA_HOME", m_home->path(QStringLiteral(".local/share")).toUtf8());
        // Settings too (the roots, the folds): never the real ones.
        qputenv("XDG_CONFIG_HOME", m_home->path(QStringLiteral(".config")).toUtf8());
        m_home->makeRepository(QStringLiteral("至关重要/alpha"), 2, 1700000000);
        m_home->makeRepository(QStringLiteral("至关重要的lab/beta"), 1, 1700005000);
        QDir().mkpath(m_home->path(QStringLiteral("重要不可删除/notes")));
    }

    void firstLaunchScansAndPinsPlacements() {
        GitProjectCatalog catalog;
        QSignalSpy loading(&catalog, &GitProjectCatalog::isLoadingChanged);
        catalog.start();
        catalog.start();
        QVERIFY(loading.wait());
        QVERIFY(catalog.isLoading());
        QVERIFY(catalog.projects().isEmpty());
        waitForReload(catalog);
        QVERIFY(!catalog.isLoading());
        QStringList names;
        for (const GitProject &p : catalog.projects())
            names << p.name;
        QCOMPARE(names,
                 (QStringList{QStringLiteral("beta"), QStringLiteral("alpha"), QStringLiteral("notes")}));
        QCOMPARE(catalog.activityFeed().size(), 3);
        QVERIFY(QFile::exists(geoFile()));
        QFile cache(cacheFile());
        QVERIFY(cache.open(QIODevice::ReadOnly));
        const auto decoded = CatalogDiskCache::decode(cache.readAll());
        QVERIFY(decoded);
        QCOMPARE(decoded->version, 2);
        QCOMPARE(decoded->projects, catalog.projects());
    }

    void theDeferredFirstScanCountsAsLoading_data() {
        QTest::addColumn<bool>("cached");
        QTest::newRow("no cache") << false;
        QTest::newRow("usable cache") << true;
    }
    void theDeferredFirstScanCountsAsLoading() {
        QFETCH(bool, cached);
        if (cached) writeCache(2, 60, {project(m_home->path(QStringLiteral("至关重要/alpha")))});
        GitProjectCatalog catalog;
        QSignalSpy loading(&catalog, &GitProjectCatalog::isLoadingChanged);
        // The window shows the list at once; the scan starts only once it has drawn.
        catalog.showCachedList();
        QVERIFY(catalog.isLoading());
        QCOMPARE(catalog.projects().size(), cached ? 1 : 0);
        QTest::qWait(50);
        QVERIFY(catalog.isLoading()); // nothing to say "no folders" yet
        catalog.start();
        waitForReload(catalog);
        QVERIFY(!catalog.isLoading());
        QCOMPARE(loading.count(), 2); // on once, off once
        QCOMPARE(catalog.projects().size(), 3);
    }

    void cacheAgeDecidesPinning_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("showsCache");
        QTest::addColumn<bool>("pins");
        QTest::newRow("fresh v2") << 2 << 5 * 3600LL << true << false;
        QTest::newRow("stale v2") << 2 << 7 * 3600LL << true << true;
        QTest::newRow("version 1") << 1 << 60LL << false << true;
    }
    void cacheAgeDecidesPinning() {
        QFETCH(int, version);
        QFETCH(qint64, age);
        QFETCH(bool, showsCache);
        QFETCH(bool, pins);
        GitProject cached = project(m_home->path(QStringLiteral("至关重要/alpha")));
        cached.gitRootPath = cached.path;
        writeCache(version, age, {cached});

        GitProjectCatalog catalog;
        QSignalSpy loading(&catalog, &GitProjectCatalog::isLoadingChanged);
        QSignalSpy finished(&catalog, &GitProjectCatalog::reloadFinished);
        catalog.start();
        QVERIFY(loading.wait());
        // The cached list shows before any git process ran.
        QCOMPARE(catalog.projects(), showsCache ? QList<GitProject>{cached} : QList<GitProject>{});
        QVERIFY(finished.wait(20000));
        QCOMPARE(catalog.projects().size(), 3);
        QCOMPARE(QFile::exists(geoFile()), pins);
    }

    void corruptCacheForcesFullRefresh() {
        QVERIFY(
            SupportFiles::writeAtomically(QStringLiteral("project-catalog-cache.json"), "{\"version\":2,"));
        GitProjectCatalog catalog;
        catalog.start();
        waitForReload(catalog);
        QCOMPARE(catalog.projects().size(), 3);
        QVERIFY(QFile::exists(geoFile()));
    }

    void secondReloadWhileLoadingIsIgnored() {
        GitProjectCatalog catalog;
        QSignalSpy loading(&catalog, &GitProjectCatalog::isLoadingChanged);
        QSignalSpy finished(&catalog, &GitProjectCatalog::reloadFinished);
        catalog.reload(false);
        catalog.reload(true);
        QCOMPARE(loading.count(), 1);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!QFile::exists(geoFile())); // the ignored call's force never applied
    }

    void placementsSurviveARestart() {
        QString firstLabel;
        {
            GitProjectCatalog catalog;
            catalog.reload(true);
            waitForReload(catalog);
            firstLabel = catalog.projects().last().placeLabel;
        }
        // A pinned placement wins even if the automatic rule would now say otherwise.
        QVERIFY(SupportFiles::writeAtomically(
            QStringLiteral("project-geo.json"),
            QStringLiteral(
                R"([{"path":"%1","placeLabel":"厦门 · 鼓浪屿","latitude":24.44,"longitude":118.06}])")
                .arg(m_home->path(QStringLiteral("重要不可删除/notes")))
                .toUtf8()));
        GitProjectCatalog catalog;
        catalog.reload(false);
        waitForReload(catalog);
        QCOMPARE(catalog.projects().last().placeLabel, QStringLiteral("厦门 · 鼓浪屿"));
    }

    void newerDetailRefreshSupersedesOlder() {
        GitProjectCatalog catalog;
        catalog.reload(false);
        waitForReload(catalog);
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        const QString beta = m_home->path(QStringLiteral("至关重要的lab/beta"));
        m_home->writeFile(QStringLiteral("至关重要/alpha/new.txt"));
        m_home->writeFile(QStringLiteral("至关重要的lab/beta/new.txt"));

        QSignalSpy loadingID(&catalog, &GitProjectCatalog::detailGitLoadingIDChanged);
        catalog.setSelectedID(alpha);
        catalog.refreshSelectedGitDetails();
        catalog.setSelectedID(beta);
        catalog.refreshSelectedGitDetails();
        QCOMPARE(catalog.detailGitLoadingID().value_or(QString()), beta);
        QTRY_VERIFY_WITH_TIMEOUT(!catalog.detailGitLoadingID().has_value(), 20000);
        // Let the superseded refresh finish too; it must change nothing.
        QTRY_VERIFY_WITH_TIMEOUT(catalog.findChildren<QObject *>().isEmpty(), 20000);
        auto find = [&](const QString &id) {
            return *std::find_if(catalog.projects().begin(), catalog.projects().end(),
                                 [&](const GitProject &p) { return p.id == id; });
        };
        QVERIFY(find(beta).isDirty);
        QVERIFY(!find(alpha).isDirty);
        QVERIFY(!catalog.detailGitLoadingID());
    }

    void detailRefreshOfAVanishedWorkingCopy() {
        GitProjectCatalog catalog;
        catalog.reload(false);
        waitForReload(catalog);
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        QVERIFY(QDir(alpha + QStringLiteral("/.git")).removeRecursively());
        catalog.refreshGitDetails(alpha);
        QTRY_VERIFY_WITH_TIMEOUT(!catalog.detailGitLoadingID().has_value(), 20000);
        const auto refreshed = std::find_if(catalog.projects().begin(), catalog.projects().end(),
                                            [&](const GitProject &p) { return p.id == alpha; });
        QCOMPARE(refreshed->branch, QStringLiteral("—"));
        QVERIFY(refreshed->recentCommits.isEmpty());
        QCOMPARE(catalog.activityFeed().size(), 1);
        QFile cache(cacheFile());
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QCOMPARE(CatalogDiskCache::decode(cache.readAll())->projects, catalog.projects());
    }

    void selectionOfAVanishedProjectIsCleared() {
        GitProjectCatalog catalog;
        catalog.reload(false);
        waitForReload(catalog);
        const QString notes = m_home->path(QStringLiteral("重要不可删除/notes"));
        catalog.setSelectedID(notes);
        QCOMPARE(catalog.selectedProject()->id, notes);
        QVERIFY(QDir(notes).removeRecursively());
        catalog.reload(false);
        waitForReload(catalog);
        QVERIFY(!catalog.selectedID());
        QVERIFY(!catalog.selectedProject());
    }

    void activityFeedKeepsFortyNewestInterleaved() {
        QList<GitProject> projects;
        for (int p = 0; p < 10; ++p) {
            GitProject entry = project(QStringLiteral("/h/p%1").arg(p));
            for (int c = 0; c < 5; ++c)
                entry.recentCommits.append({QStringLiteral("h%1-%2").arg(p).arg(c), QStringLiteral("h"),
                                            QDateTime::fromSecsSinceEpoch(1700000000 - c * 100 - p),
                                            QStringLiteral("a"), QStringLiteral("s"), entry.name,
                                            entry.path});
            projects.append(entry);
        }
        const auto feed = ProjectListing::buildActivityFeed(projects);
        QCOMPARE(feed.size(), 40);
        QCOMPARE(feed.at(0).projectPath, QStringLiteral("/h/p0"));
        QCOMPARE(feed.at(1).projectPath, QStringLiteral("/h/p1"));
        for (int i = 1; i < feed.size(); ++i)
            QVERIFY(feed.at(i - 1).date >= feed.at(i).date);
    }

    void aCommitSharedByProjectsShowsOnceInTheFeed() {
        // A linked worktree under another root shares every commit of its repository.
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        m_home->git(alpha,
                    {QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-b"),
                     QStringLiteral("side"), m_home->path(QStringLiteral("至关重要的lab/alpha-side"))});
        GitProjectCatalog catalog;
        catalog.reload(false);
        waitForReload(catalog);
        QCOMPARE(catalog.projects().size(), 4);
        QSet<QString> hashes;
        for (const GitCommit &commit : catalog.activityFeed())
            hashes.insert(commit.fullHash());
        QCOMPARE(catalog.activityFeed().size(), 3); // alpha's two and beta's one
        QCOMPARE(hashes.size(), 3);

        // The limit counts distinct commits: 60 listed twice still fill the feed with 40.
        QList<GitProject> twins;
        for (const QString &path : {QStringLiteral("/h/main"), QStringLiteral("/h/worktree")}) {
            GitProject entry = project(path);
            for (int c = 0; c < 60; ++c)
                entry.recentCommits.append(
                    {QStringLiteral("%1").arg(c, 40, 10, QLatin1Char('0')) + path, QStringLiteral("h"),
                     QDateTime::fromSecsSinceEpoch(1700000000 - c), QStringLiteral("a"), QStringLiteral("s"),
                     entry.name, entry.path});
            twins.append(entry);
        }
        const QList<GitCommit> feed = ProjectListing::buildActivityFeed(twins);
        QCOMPARE(feed.size(), 40);
        for (const GitCommit &commit : feed)
            QCOMPARE(commit.projectPath, QStringLiteral("/h/main")); // the first project that has it
    }

    void aHugeCommitSubjectIsCutForDisplayAndStorage() {
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        m_home->commit(alpha, QString(100000, QLatin1Char('x')), 1700009000);
        GitProjectCatalog catalog;
        catalog.reload(false);
        waitForReload(catalog);
        const QString subject = find(catalog, alpha).lastCommit->subject;
        QCOMPARE(subject.size(), OutsideText::lineLimit);
        QVERIFY(subject.endsWith(QStringLiteral("…")));
        QVERIFY(readFile(cacheFile()).size() < 20000);
    }

    static QStringList names(const QList<GitProject> &projects) {
        QStringList result;
        for (const GitProject &p : projects)
            result << p.name;
        return result;
    }

    void everyChangeKeepsNewestCommitFirst_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("order");
        // After the scan: beta (newest), alpha, notes (no commits).
        QTest::newRow("live commit") << "live commit" << QStringList{"alpha", "beta", "notes"};
        QTest::newRow("clicked project") << "clicked project" << QStringList{"alpha", "beta", "notes"};
        QTest::newRow("folders come")
            << "folders come" << QStringList{"zeta", "beta", "alpha", "notes", "aaa-empty"};
        QTest::newRow("folder goes") << "folder goes" << QStringList{"beta", "notes"};
    }
    void everyChangeKeepsNewestCommitFirst() {
        QFETCH(QString, change);
        QFETCH(QStringList, order);
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        const QString beta = m_home->path(QStringLiteral("至关重要的lab/beta"));
        GitProjectCatalog catalog;
        catalog.reload(false);
        waitForReload(catalog);
        QCOMPARE(names(catalog.projects()), (QStringList{"beta", "alpha", "notes"}));
        catalog.setSelectedID(beta);

        QSignalSpy changed(&catalog, &GitProjectCatalog::projectsChanged);
        if (change == QLatin1String("live commit") || change == QLatin1String("clicked project")) {
            m_home->commit(alpha, QStringLiteral("newest"), 1700009000);
            if (change == QLatin1String("live commit"))
                catalog.refreshProjectQuietly(alpha);
            else
                catalog.refreshGitDetails(alpha);
        } else if (change == QLatin1String("folders come")) {
            // An empty folder sorts first by name, a repository with the newest commit by date.
            QDir().mkpath(m_home->path(QStringLiteral("至关重要/aaa-empty")));
            m_home->makeRepository(QStringLiteral("重要不可删除/zeta"), 1, 1700009000);
            catalog.syncProjectFolders();
        } else {
            QVERIFY(QDir(alpha).removeRecursively());
            catalog.syncProjectFolders();
        }
        QVERIFY(changed.wait(20000));
        QCOMPARE(names(catalog.projects()), order);
        // The selection stays on its project wherever its row went.
        QCOMPARE(catalog.selectedID(), std::optional(beta));
        QCOMPARE(catalog.selectedProject()->id, beta);
        // The cache holds that order, so the next start begins from it.
        QTRY_COMPARE(names(CatalogDiskCache::decode(readFile(cacheFile()))->projects), order);
    }

    void aCacheInAnotherOrderShowsInTheCatalogsOrder() {
        GitProject older = project(m_home->path(QStringLiteral("至关重要/alpha")));
        older.lastCommit =
            GitCommit{QStringLiteral("a"), QStringLiteral("a"), QDateTime::fromSecsSinceEpoch(1700000000),
                      QStringLiteral("x"), QStringLiteral("s"), older.name,
                      older.path};
        GitProject newer = project(m_home->path(QStringLiteral("至关重要的lab/beta")));
        newer.lastCommit =
            GitCommit{QStringLiteral("b"), QStringLiteral("b"), QDateTime::fromSecsSinceEpoch(1700005000),
                      QStringLiteral("x"), QStringLiteral("s"), newer.name,
                      newer.path};
        writeCache(2, 60, {project(m_home->path(QStringLiteral("重要不可删除/notes"))), older, newer});
        GitProjectCatalog catalog;
        catalog.showCachedList();
        QCOMPARE(names(catalog.projects()), (QStringList{"beta", "alpha", "notes"}));
    }

    void aFolderWhoseNameIsNotUtf8IsListedAsUnknown() {
        // Made by its bytes: no Qt call can name it.
        const QByteArray folder =
            QFile::encodeName(m_home->path(QStringLiteral("至关重要"))) + "/old\xff\xfename";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        QCOMPARE(::mkdir((folder + "/.git").constData(), 0755), 0);
        GitProjectCatalog catalog;
        catalog.reload(false);
        waitForReload(catalog);
        QCOMPARE(catalog.projects().size(), 4);
        const GitProject &odd = find(catalog, m_home->path(QStringLiteral("至关重要/old\uFFFD\uFFFDname")));
        QCOMPARE(odd.name, QStringLiteral("old\uFFFD\uFFFDname"));
        QVERIFY(odd.isGitStateUnknown());
        QVERIFY(odd.unknownStateText().contains(QStringLiteral("UTF-8")));
        QVERIFY(!odd.gitRootPath);
    }

    void filterAndSearch_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << "all"
                             << "" << QStringList{"web-core", "api", "WebLab", "archive", "ahead-only"};
        QTest::newRow("pending + padded Web") << "pending"
                                              << "  Web \n"
                                              << QStringList{"web-core", "WebLab"};
        // Behind counts too: the attention rule, not only uncommitted and unpushed work.
        QTest::newRow("pending counts ahead and behind")
            << "pending"
            << "" << QStringList{"web-core", "api", "WebLab", "ahead-only"};
        QTest::newRow("core") << "core"
                              << "" << QStringList{"web-core", "api", "ahead-only"};
        QTest::newRow("lab") << "lab"
                             << "" << QStringList{"WebLab"};
        QTest::newRow("persistent") << "persistent"
                                    << "" << QStringList{"archive"};
        QTest::newRow("no remote") << "all"
                                   << "无远程" << QStringList{"api", "archive", "ahead-only"};
        QTest::newRow("remote short name") << "all"
                                           << "TEAM/web" << QStringList{"web-core"};
        QTest::newRow("place") << "all"
                               << "杭州" << QStringList{"web-core", "api", "WebLab", "archive", "ahead-only"};
        QTest::newRow("path") << "all"
                              << "重要不可删除/" << QStringList{"archive"};
        QTest::newRow("path below home") << "all"
                                         << "至关重要/WEB" << QStringList{"web-core"};
        // The home folder is in every path: only what lies below it is searched.
        QTest::newRow("home folder") << "all" << QDir::homePath() << QStringList{};
        QTest::newRow("home folder's name")
            << "all" << QFileInfo(QDir::homePath()).fileName() << QStringList{};
    }
    void filterAndSearch() {
        QFETCH(QString, filter);
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        const QString home = QDir::homePath();
        GitProject behind = project(home + QStringLiteral("/至关重要/api"));
        behind.behindCount = 3;
        const QList<GitProject> projects{
            project(home + QStringLiteral("/至关重要/web-core"), true, 0,
                    QStringLiteral("git@forge:team/web.git")),
            behind,
            project(home + QStringLiteral("/至关重要的lab/WebLab"), false, 2,
                    QStringLiteral("https://forge/lab/weblab")),
            project(home + QStringLiteral("/重要不可删除/archive")),
            project(home + QStringLiteral("/至关重要/ahead-only"), false, 1, QStringLiteral("   "))};
        QStringList result;
        for (const GitProject &p :
             ProjectListing::filterProjects(projects, *POIListFilters::fromRawValue(filter), search))
            result << p.name;
        QCOMPARE(result, names);
    }

    void openRemoteMessages_data() {
        QTest::addColumn<QString>("remote"); // "-" = absent
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("opened");
        QTest::newRow("absent") << "-" << true << "无远程地址"
                                << "";
        QTest::newRow("empty") << "" << true << "无远程地址"
                               << "";
        QTest::newRow("unconvertible") << "git@forge:" << true << "远程地址无法转换为 HTTPS"
                                       << "";
        QTest::newRow("invalid url") << "https://forge:notaport/x" << true << "远程 URL 无效"
                                     << "";
        QTest::newRow("refused") << "git@forge:team/app.git" << false << "无法打开远程链接"
                                 << "https://forge/team/app";
        QTest::newRow("opened") << "git@forge:team/app.git" << true << ""
                                << "https://forge/team/app";
        QTest::newRow("token left out") << "https://oauth2:glpat-XXXX@forge/g/r.git" << true << ""
                                        << "https://forge/g/r";
        QTest::newRow("local path") << "/srv/git/app.git" << true << "无法打开远程链接"
                                    << "";
        QTest::newRow("file address") << "file:///srv/git/app.git" << true << "无法打开远程链接"
                                      << "";
        QTest::newRow("other scheme") << "ftp://forge/app.git" << true << "无法打开远程链接"
                                      << "";
    }
    void openRemoteMessages() {
        QFETCH(QString, remote);
        QFETCH(bool, accepts);
        QFETCH(QString, message);
        QFETCH(QString, opened);
        FakeWorkspace workspace;
        workspace.setAcceptsUrls(accepts);
        GitProjectCatalog catalog(&workspace);
        GitProject target = project(QStringLiteral("/h/p"));
        if (remote != QLatin1String("-")) target.remoteURL = remote;
        std::optional<std::optional<QString>> answer;
        catalog.openRemote(target, [&answer](const std::optional<QString> &failure) { answer = failure; });
        QVERIFY(answer);
        QCOMPARE(answer->value_or(QString()), message);
        QCOMPARE(workspace.openedUrls().isEmpty() ? QString() : workspace.openedUrls().first(), opened);
    }

    void openPathAsksTheWorkspace() {
        FakeWorkspace workspace;
        workspace.setLaunchableIds({QStringLiteral("Terminal")});
        GitProjectCatalog catalog(&workspace);
        QVERIFY(catalog.openPath(QStringLiteral("/h/p"), QStringLiteral("Terminal")));
        QVERIFY(!catalog.openPath(QStringLiteral("/h/p"), QStringLiteral("Cursor")));
        const QList<QPair<QString, QString>> expected{{QStringLiteral("/h/p"), QStringLiteral("Terminal")},
                                                      {QStringLiteral("/h/p"), QStringLiteral("Cursor")}};
        QCOMPARE(workspace.openedPaths(), expected);
        QVERIFY(!GitProjectCatalog().openPath(QStringLiteral("/h/p"), QStringLiteral("Terminal")));
    }

    // The user's git environment (the bare-dotfiles habit and its kin) never redirects a project.
    void scanIgnoresTheUsersGitEnvironment_data() {
        QTest::addColumn<QStringList>("variables"); // NAME=value, %1 = the other repository
        QTest::newRow("GIT_DIR") << QStringList{"GIT_DIR=%1/.git"};
        QTest::newRow("GIT_DIR and GIT_WORK_TREE") << QStringList{"GIT_DIR=%1/.git", "GIT_WORK_TREE=%1"};
        QTest::newRow("GIT_INDEX_FILE") << QStringList{"GIT_INDEX_FILE=%1/.git/index"};
        QTest::newRow("config from the environment") << QStringList{
            "GIT_CONFIG_COUNT=1", "GIT_CONFIG_KEY_0=status.showUntrackedFiles", "GIT_CONFIG_VALUE_0=no"};
    }
    void scanIgnoresTheUsersGitEnvironment() {
        QFETCH(QStringList, variables);
        // Another repository with a tracked file, an untracked one and other commits.
        const QString dotfiles = m_home->makeRepository(QStringLiteral(".dotfiles"), 3, 1600000000);
        m_home->writeFile(QStringLiteral(".dotfiles/.bashrc"));
        m_home->git(dotfiles, {QStringLiteral("add"), QStringLiteral(".bashrc")});
        m_home->commit(dotfiles, QStringLiteral("bashrc"), 1600001000);
        m_home->writeFile(QStringLiteral(".dotfiles/dirty.txt"));
        m_home->writeFile(QStringLiteral("至关重要/alpha/untracked.txt"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &variable : variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0),
                               variable.section(QLatin1Char('='), 1).arg(dotfiles));
        QProcess scan;
        scan.setProcessEnvironment(environment);
        scan.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../tolvane"),
                   {QStringLiteral("scan")});
        QVERIFY(scan.waitForFinished(30000));
        QCOMPARE(scan.exitCode(), 0);
        const QJsonArray projects =
            QJsonDocument::fromJson(scan.readAllStandardOutput()).object().value("projects").toArray();
        QCOMPARE(projects.size(), 3);
        for (const QJsonValue &value : projects) {
            const auto project = GitProject::fromJson(value.toObject());
            QVERIFY(project);
            QVERIFY2(!project->isGitStateUnknown(), qPrintable(project->gitFailure.value_or(QString())));
            QCOMPARE(project->isDirty, project->name == QLatin1String("alpha"));
            if (!project->gitRootPath) continue; // notes has no git at all
            QCOMPARE(project->branch, QStringLiteral("main"));
            QCOMPARE(project->lastCommit->hash,
                     m_home->git(project->path, {QStringLiteral("rev-parse"), QStringLiteral("--short=7"),
                                                 QStringLiteral("HEAD")}));
        }
    }

    void hungRepositoryIsUnknownAndTheRestOfTheScanCompletes() {
        GitRunner::setExecutableForTesting(hangingGit(QStringLiteral("/beta")));
        GitRunner::setTimeLimitForTesting(500);
        GitProjectCatalog catalog;
        catalog.reload(true);
        waitForReload(catalog);
        QVERIFY(!catalog.isLoading());
        QCOMPARE(catalog.projects().size(), 3);
        const GitProject &beta = find(catalog, m_home->path(QStringLiteral("至关重要的lab/beta")));
        QVERIFY(beta.isGitStateUnknown());
        QVERIFY2(beta.gitFailure->contains(QStringLiteral("超时")), qPrintable(*beta.gitFailure));
        // Neither clean nor dirty: unknown, which needs attention.
        QVERIFY(!beta.isDirty);
        QVERIFY(ProjectAttention::needsAttention(beta));
        QCOMPARE(ProjectAttention::pointState(beta), PointState::unknown);
        const GitProject &alpha = find(catalog, m_home->path(QStringLiteral("至关重要/alpha")));
        QVERIFY(!alpha.isGitStateUnknown());
        QCOMPARE(alpha.recentCommits.size(), 2);
        verifyHungGitsAreGone();
        // The unknown state and its reason are stored with the project.
        const auto cached = CatalogDiskCache::decode(readFile(cacheFile()));
        QVERIFY(cached);
        QCOMPARE(cached->projects, catalog.projects());
    }

    void quittingDuringAHungScanReturnsWithinASecond() {
        GitRunner::setExecutableForTesting(hangingGit(QStringLiteral("/")));
        auto catalog = std::make_unique<GitProjectCatalog>();
        QSignalSpy finished(catalog.get(), &GitProjectCatalog::reloadFinished);
        catalog->reload(true);
        QTRY_VERIFY(!hungPids().isEmpty());
        QElapsedTimer clock;
        clock.start();
        catalog.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(finished.count(), 0); // the results were dropped
        verifyHungGitsAreGone();
    }

    void clickedProjectsRefreshAheadOfTheScanNewestFirst() {
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        const QString beta = m_home->path(QStringLiteral("至关重要的lab/beta"));
        writeCache(2, 60, {project(alpha), project(beta)});
        // Beta hangs the full scan; the clicks must not wait for it.
        GitRunner::setExecutableForTesting(hangingGit(QStringLiteral("/beta")));
        GitProjectCatalog catalog;
        catalog.start();
        QTRY_VERIFY(!hungPids().isEmpty());
        m_home->writeFile(QStringLiteral("至关重要/alpha/new.txt"));
        // Beta first (it hangs too), then alpha: beta's refresh is superseded and killed.
        catalog.refreshGitDetails(beta);
        QTRY_COMPARE(hungPids().size(), 2);
        catalog.refreshGitDetails(alpha);
        QTRY_VERIFY_WITH_TIMEOUT(!catalog.detailGitLoadingID(), 10000);
        QVERIFY(catalog.isLoading());
        QVERIFY(find(catalog, alpha).isDirty);
        QTRY_VERIFY(!QFile::exists(QStringLiteral("/proc/") + hungPids().at(1)));
    }

    void badPlacementFileIsSetAsideNotOverwritten() {
        const QByteArray typo =
            QStringLiteral(
                R"([{"path":"%1","placeLabel":"厦门 · 鼓浪屿","latitude":24.44,"longitude":118.06},])")
                .arg(m_home->path(QStringLiteral("至关重要/alpha")))
                .toUtf8();
        QVERIFY(SupportFiles::writeAtomically(QStringLiteral("project-geo.json"), typo));
        GitProjectCatalog catalog;
        catalog.reload(true);
        waitForReload(catalog);
        const QStringList aside =
            QDir(SupportFiles::supportDir()).entryList({QStringLiteral("project-geo.json.bad-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(SupportFiles::supportDir() + QLatin1Char('/') + aside.first()), typo);
        const QJsonDocument rewritten = QJsonDocument::fromJson(readFile(geoFile()));
        QCOMPARE(rewritten.array().size(), 3);
    }

    void aBadPlacementEntryIsNamedAndTheRestStays() {
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        const QString beta = m_home->path(QStringLiteral("至关重要的lab/beta"));
        const QByteArray file =
            QStringLiteral(
                R"([{"path":"%1","placeLabel":"厦门 · 鼓浪屿","latitude":24.44,"longitude":118.06},)"
                R"({"path":"%2","placeLabel":"深圳","latitude":"22.5","longitude":114}])")
                .arg(alpha, beta)
                .toUtf8();
        QVERIFY(SupportFiles::writeAtomically(QStringLiteral("project-geo.json"), file));
        GitProjectCatalog catalog;
        QSignalSpy problems(&catalog, &GitProjectCatalog::placementProblemsFound);
        QTest::ignoreMessage(QtWarningMsg, "project-geo.json 第 2 项无效：latitude 不是数字，已忽略");
        catalog.reload(true);
        waitForReload(catalog);
        QCOMPARE(problems.count(), 1);
        QCOMPARE(catalog.placementProblems(),
                 QStringList{QStringLiteral("project-geo.json 第 2 项无效：latitude 不是数字，已忽略")});
        QCOMPARE(find(catalog, alpha).placeLabel, QStringLiteral("厦门 · 鼓浪屿")); // the good entry holds
        QVERIFY(find(catalog, beta).placeLabel.endsWith(QStringLiteral(" · 自动落点")));
        // Even a forced refresh does not rewrite the file while it holds the bad entry.
        QCOMPARE(readFile(geoFile()), file);
        QVERIFY(
            QDir(SupportFiles::supportDir()).entryList({QStringLiteral("project-geo.json.bad-*")}).isEmpty());
    }

    void handPlacementsOfMissingProjectsAndEditsDuringAScanSurvive() {
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        auto entry = [](const QString &path, const QString &label) {
            return QJsonObject{
                {"path", path}, {"placeLabel", label}, {"latitude", 24.44}, {"longitude", 118.06}};
        };
        // An unmounted disk's project, by absolute path and by the home-relative form.
        const QJsonArray before{
            entry(QStringLiteral("/mnt/offline/至关重要/gone"), QStringLiteral("拉萨 · 离线")),
            entry(QStringLiteral("重要不可删除/unmounted"), QStringLiteral("昆明 · 离线"))};
        QVERIFY(SupportFiles::writeAtomically(QStringLiteral("project-geo.json"),
                                              QJsonDocument(before).toJson()));
        // The scan waits on beta until the test has edited the file.
        const QString gate = m_home->path(QStringLiteral("gate"));
        GitRunner::setExecutableForTesting(m_home->writeScript(
            QStringLiteral("fake-git"), QStringLiteral("case \"$2\" in *beta*) touch '%1.waiting'; while [ ! "
                                                       "-e '%1' ]; do sleep 0.02; done ;; esac\n"
                                                       "exec /usr/bin/git \"$@\"\n")
                                            .arg(gate)));
        GitProjectCatalog catalog;
        catalog.reload(true);
        QTRY_VERIFY(QFile::exists(gate + QStringLiteral(".waiting")));
        QJsonArray edited = before;
        edited.append(entry(alpha, QStringLiteral("厦门 · 手放")));
        QVERIFY(SupportFiles::writeAtomically(QStringLiteral("project-geo.json"),
                                              QJsonDocument(edited).toJson()));
        m_home->writeFile(QStringLiteral("gate"));
        waitForReload(catalog);

        const QJsonArray after = QJsonDocument::fromJson(readFile(geoFile())).array();
        QCOMPARE(after.size(), 5); // the three entries above, then beta and notes
        for (int i = 0; i < edited.size(); ++i)
            QCOMPARE(after.at(i).toObject(), edited.at(i).toObject());
        const GeoOverrides overrides = ProjectPlacement::loadOverrides();
        QCOMPARE(overrides.value(alpha).placeLabel, QStringLiteral("厦门 · 手放"));
        QVERIFY(overrides.contains(m_home->path(QStringLiteral("至关重要的lab/beta"))));
        QVERIFY(overrides.contains(m_home->path(QStringLiteral("重要不可删除/notes"))));
    }

    void credentialsInTheRemoteGoNowhere() {
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        m_home->git(alpha, {QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
                            QStringLiteral("https://oauth2:glpat-XXXX@forge.example/g/r.git")});
        // An older cache that stored the token shows without it too.
        GitProject cached =
            project(alpha, false, 0, QStringLiteral("https://oauth2:glpat-XXXX@forge.example/g/r.git"));
        writeCache(2, 60, {cached});
        FakeWorkspace workspace;
        GitProjectCatalog catalog(&workspace);
        QSignalSpy loading(&catalog, &GitProjectCatalog::isLoadingChanged);
        catalog.start();
        QVERIFY(loading.wait());
        QCOMPARE(find(catalog, alpha).remoteURL.value_or(QString()),
                 QStringLiteral("https://forge.example/g/r.git"));
        waitForReload(catalog);
        const GitProject &scanned = find(catalog, alpha);
        QCOMPARE(scanned.remoteURL.value_or(QString()), QStringLiteral("https://forge.example/g/r.git"));
        bool opened = false;
        catalog.openRemote(scanned, [&opened](const std::optional<QString> &failure) { opened = !failure; });
        QVERIFY(opened);
        QCOMPARE(workspace.openedUrls(), QStringList{QStringLiteral("https://forge.example/g/r")});
        QVERIFY(!readFile(cacheFile()).contains("glpat"));

        QProcess scan;
        scan.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../tolvane"),
                   {QStringLiteral("scan")});
        QVERIFY(scan.waitForFinished(30000));
        const QByteArray printed = scan.readAllStandardOutput();
        QVERIFY(printed.contains("forge.example"));
        QVERIFY(!printed.contains("glpat"));
        QVERIFY(!readFile(cacheFile()).contains("glpat"));
    }

    void duplicateIDsInTheCacheShowOnce() {
        const QString alpha = m_home->path(QStringLiteral("至关重要/alpha"));
        GitProject twin = project(alpha, true);
        writeCache(2, 60,
                   {project(alpha), twin, project(m_home->path(QStringLiteral("至关重要的lab/beta")))});
        GitProjectCatalog catalog;
        QSignalSpy loading(&catalog, &GitProjectCatalog::isLoadingChanged);
        catalog.start();
        QVERIFY(loading.wait());
        QCOMPARE(catalog.projects().size(), 2);
        QVERIFY(!find(catalog, alpha).isDirty); // the first record wins
        waitForReload(catalog);
    }

    void scanCommandPrintsTheRefreshedCatalog() {
        QProcess scan;
        scan.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../tolvane"),
                   {QStringLiteral("scan")});
        QVERIFY(scan.waitForFinished(30000));
        QCOMPARE(scan.exitCode(), 0);
        const QJsonObject output = QJsonDocument::fromJson(scan.readAllStandardOutput()).object();
        const QJsonArray projects = output.value("projects").toArray();
        QCOMPARE(projects.size(), 3);
        QCOMPARE(projects.at(0).toObject().value("name").toString(), QStringLiteral("beta"));
        QCOMPARE(output.value("activityFeed").toArray().size(), 3);
        QVERIFY(QFile::exists(geoFile()));
        QVERIFY(QFile::exists(cacheFile()));
    }
};

QTEST_GUILESS_MAIN(GitProjectCatalogTest)
#include "GitProjectCatalogTest.moc"
