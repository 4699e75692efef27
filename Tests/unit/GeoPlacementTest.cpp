/*
 * Checks how a project path gets its map place: a seed row matched by home-relative path or by
 * path suffix, a user override from project-geo.json that beats the seeds under an absolute or
 * home-relative key, and otherwise an automatic point a small offset from a city in the pool.
 * Before every test, HOME and XDG_DATA_HOME point into one temporary directory and the overrides
 * file is deleted, so no test sees another's overrides. The parsing tests write raw JSON with
 * SupportFiles::writeAtomically and read it back through loadOverrides or readOverridesFile, which
 * reports each dropped entry as its own numbered problem line.
 */
#include "GitFixture.h"
#include "Services/ProjectPlacement.h"
#include "Services/SupportFiles.h"

#include <QDir>
#include <QTest>

class GeoPlacementTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Seed rows are keyed by home-relative path and carry a label, a latitude and a longitude. The
    // first row serves the exact-match and override tests, and the second serves the suffix match.
    const QList<GeoSeed> m_seeds{
        {QStringLiteral("至关重要的lab/radar"), QStringLiteral("新加坡 · 滨海湾"), 1.283, 103.8545},
        {QStringLiteral("重要不可删除/vault"), QStringLiteral("开普敦 · 海滨"), -33.9249, 18.4241}};

    // Absolute path of a name under the temporary home, which is the form the resolver receives
    // for projects inside home.
    QString home(const QString &relative) const { return m_home.filePath(relative); }

  private Q_SLOTS:
    // HOME and XDG_DATA_HOME are set before supportDir() is called, so the folder it returns is
    // looked up under the test's environment. Removing the overrides file keeps entries saved by
    // an earlier test, for example by persistResolvedGeo, out of the next one.
    void init() {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        QFile::remove(SupportFiles::supportDir() + QStringLiteral("/project-geo.json"));
    }

    // With no overrides, a path whose home-relative form equals a seed key must return that seed's
    // label and coordinates exactly, with no automatic offset added.
    void seedRowMatchesExactlyWithoutOffset() {
        const auto place = ProjectPlacement::resolve(home(QStringLiteral("至关重要的lab/radar")), {}, m_seeds,
                                                     ProjectPlacement::cityPool());
        QCOMPARE(place, (GeoPlacement{QStringLiteral("新加坡 · 滨海湾"), 1.283, 103.8545}));
    }

    // The path is not under the temporary home, yet it ends with the second seed's key, and the
    // test expects that seed's label.
    void pathOutsideHomeMatchesSeedBySuffix() {
        const auto place = ProjectPlacement::resolve(QStringLiteral("/mnt/disk/重要不可删除/vault"), {},
                                                     m_seeds, ProjectPlacement::cityPool());
        QCOMPARE(place.label, QStringLiteral("开普敦 · 海滨"));
    }

    // The same override test runs twice: once with the entry keyed by the absolute path and once
    // by the home-relative path.
    void overridesBeatSeeds_data() {
        QTest::addColumn<bool>("absoluteKey");
        QTest::newRow("absolute key") << true;
        QTest::newRow("relative key") << false;
    }
    void overridesBeatSeeds() {
        QFETCH(bool, absoluteKey);
        const QString path = home(QStringLiteral("至关重要的lab/radar"));
        // saveOverrides writes the file that loadOverrides reads back next, so the test covers the
        // save/load round trip as well as precedence over the seed for the same path.
        ProjectPlacement::saveOverrides({{absoluteKey ? path : QStringLiteral("至关重要的lab/radar"),
                                          QStringLiteral("北京 · 望京"), 40.0, 116.47}});
        const auto place = ProjectPlacement::resolve(path, ProjectPlacement::loadOverrides(), m_seeds,
                                                     ProjectPlacement::cityPool());
        QCOMPARE(place, (GeoPlacement{QStringLiteral("北京 · 望京"), 40.0, 116.47}));
    }

    // Two entries share one path. The test expects the later one ("B") to win, and to be found
    // under both the absolute path and the home-relative key.
    void laterDuplicateOverrideWins() {
        const QString path = home(QStringLiteral("至关重要/app"));
        // The two raw strings join into one JSON array of two entries, with %1 replaced by the
        // same absolute path in both.
        QVERIFY(SupportFiles::writeAtomically(
            QStringLiteral("project-geo.json"),
            QStringLiteral(R"([{"path":"%1","placeLabel":"A","latitude":1,"longitude":2},)"
                           R"({"path":"%1","placeLabel":"B","latitude":3,"longitude":4}])")
                .arg(path)
                .toUtf8()));
        const auto overrides = ProjectPlacement::loadOverrides();
        QCOMPARE(overrides.value(path).placeLabel, QStringLiteral("B"));
        QCOMPARE(overrides.value(QStringLiteral("至关重要/app")).placeLabel, QStringLiteral("B"));
    }

    // Each row is a whole file that must give an empty map: malformed JSON, a top-level object
    // instead of an array, and an array whose only entry lacks latitude.
    void invalidOverridesFileIsEmpty_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not json") << QByteArray("{nope");
        QTest::newRow("object") << QByteArray(R"({"path":"x"})");
        QTest::newRow("only entry without latitude")
            << QByteArray(R"([{"path":"x","placeLabel":"A","longitude":2}])");
    }
    void invalidOverridesFileIsEmpty() {
        QFETCH(QByteArray, content);
        QVERIFY(SupportFiles::writeAtomically(QStringLiteral("project-geo.json"), content));
        QVERIFY(ProjectPlacement::loadOverrides().isEmpty());
    }

    void entriesAreCheckedOneByOne_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("problem"); // empty: the entry is good
        // The good row sits on the boundary: latitude -90 and longitude 180 are both accepted.
        QTest::newRow("good")
            << QByteArray(R"({"path":"至关重要/b","placeLabel":"B","latitude":-90,"longitude":180})")
            << QString();
        QTest::newRow("string latitude")
            << QByteArray(R"({"path":"至关重要/b","placeLabel":"B","latitude":"30.1","longitude":120})")
            << QStringLiteral("latitude 不是数字");
        QTest::newRow("missing label") << QByteArray(R"({"path":"至关重要/b","latitude":30,"longitude":120})")
                                       << QStringLiteral("缺少 placeLabel");
        // Both coordinates are out of range here (120 and 500), but only the latitude reason is
        // expected, so one problem is reported per entry, with latitude checked before longitude.
        QTest::newRow("latitude off the globe")
            << QByteArray(R"({"path":"至关重要/b","placeLabel":"B","latitude":120,"longitude":500})")
            << QStringLiteral("latitude 超出范围（±90）");
        // -180.5 is just past the bound that the good row's 180 shows is still inside.
        QTest::newRow("longitude off the globe")
            << QByteArray(R"({"path":"至关重要/b","placeLabel":"B","latitude":12,"longitude":-180.5})")
            << QStringLiteral("longitude 超出范围（±180）");
        QTest::newRow("empty path") << QByteArray(
                                           R"({"path":"","placeLabel":"B","latitude":1,"longitude":2})")
                                    << QStringLiteral("path 为空");
        QTest::newRow("not an object") << QByteArray(R"("至关重要/b")") << QStringLiteral("不是 JSON 对象");
    }
    void entriesAreCheckedOneByOne() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, problem);
        // The bad entry sits between two good ones, which stay in force whatever it holds.
        const QByteArray file = R"([{"path":"至关重要/a","placeLabel":"A","latitude":1,"longitude":2},)" +
                                entry +
                                R"(,{"path":"至关重要/c","placeLabel":"C","latitude":3,"longitude":4}])";
        QVERIFY(SupportFiles::writeAtomically(QStringLiteral("project-geo.json"), file));
        // readOverridesFile gives the detailed view: an unreadable flag, the valid entries in
        // seeds, and one problem line per dropped entry. loadOverrides gives only the keyed map.
        const GeoOverridesFile read = ProjectPlacement::readOverridesFile();
        QVERIFY(!read.unreadable);
        const GeoOverrides overrides = ProjectPlacement::loadOverrides();
        QCOMPARE(overrides.value(QStringLiteral("至关重要/a")).placeLabel, QStringLiteral("A"));
        QCOMPARE(overrides.value(QStringLiteral("至关重要/c")).placeLabel, QStringLiteral("C"));
        if (problem.isEmpty()) {
            QVERIFY(read.problems.isEmpty());
            // A valid middle entry makes three kept entries and no problems.
            QCOMPARE(read.seeds.size(), 3);
            return;
        }
        QCOMPARE(read.seeds.size(), 2);
        // The bad entry is reported as item 2, so items are counted from 1 in file order. The
        // message joins the fixed prefix, the row's reason and the fixed suffix.
        QCOMPARE(read.problems, QStringList{QStringLiteral("project-geo.json 第 2 项无效：") + problem +
                                            QStringLiteral("，已忽略")});
        QVERIFY(!overrides.contains(QStringLiteral("至关重要/b")));

        // Pinning leaves such a file exactly as the user wrote it.
        GitProject b;
        b.path = home(QStringLiteral("至关重要/b"));
        b.placeLabel = QStringLiteral("武汉 · 自动落点");
        // The project handed to persistResolvedGeo has the path of the entry the file holds as
        // invalid. The checks below expect the file's bytes unchanged and no file matching *.bad-*
        // in the support folder.
        ProjectPlacement::persistResolvedGeo({b});
        QFile stored(SupportFiles::supportDir() + QStringLiteral("/project-geo.json"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), file);
        QVERIFY(QDir(SupportFiles::supportDir()).entryList({QStringLiteral("*.bad-*")}).isEmpty());
    }

    // Four names, including one with spaces and one with a quote and angle brackets, must each get
    // an automatic place. The label ends with the automatic suffix, names a pool city before " ·
    // ", and the point sits north and west of that city by one equal amount between 0 and 0.0999
    // degrees. Resolving a second time must return the same place.
    void automaticPlacementIsNearACityAndStable() {
        for (const QString &name :
             {QStringLiteral("至关重要/a"), QStringLiteral("至关重要的lab/新项目"),
              QStringLiteral("重要不可删除/x y z"), QStringLiteral("至关重要/\"<img>")}) {
            const auto place =
                ProjectPlacement::resolve(home(name), {}, m_seeds, ProjectPlacement::cityPool());
            QVERIFY(place.label.endsWith(QStringLiteral(" · 自动落点")));
            // section(" · ", 0, 0) keeps the text before the first separator, e.g. "武汉" from "武汉 ·
            // 自动落点".
            const QString cityName = place.label.section(QStringLiteral(" · "), 0, 0);
            const auto city =
                std::find_if(ProjectPlacement::cityPool().begin(), ProjectPlacement::cityPool().end(),
                             [&](const GeoCity &c) { return c.name == cityName; });
            QVERIFY(city != ProjectPlacement::cityPool().end());
            const double dLat = place.lat - city->latitude;
            const double dLon = city->longitude - place.lon;
            QVERIFY(dLat >= 0 && dLat <= 0.0999 + 1e-9);
            // The two offsets must match within 1e-9. For example, a place 0.05 above the city's
            // latitude must also be 0.05 below its longitude.
            QVERIFY(qAbs(dLat - dLon) < 1e-9);
            QCOMPARE(ProjectPlacement::resolve(home(name), {}, m_seeds, ProjectPlacement::cityPool()), place);
        }
        // The rule depends only on the path relative to home, so it is the same in every run.
        const auto known = ProjectPlacement::resolve(home(QStringLiteral("至关重要/a")), {}, {},
                                                     ProjectPlacement::cityPool());
        // The seed list is empty here, and "至关重要/a" still gets this exact city. The expectation
        // has to change if the pool or the selection rule changes.
        QCOMPARE(known.label, QStringLiteral("武汉 · 自动落点"));
    }

    // Pinning writes a project's current place into the overrides file. Resolving with the
    // reloaded overrides must return the pinned label and coordinates rather than a fresh
    // automatic point.
    void persistingPinsEveryProject() {
        GitProject a;
        a.path = home(QStringLiteral("至关重要/a"));
        a.placeLabel = QStringLiteral("武汉 · 自动落点");
        a.latitude = 30.6;
        a.longitude = 114.2;
        ProjectPlacement::persistResolvedGeo({a});
        const auto overrides = ProjectPlacement::loadOverrides();
        QCOMPARE(overrides.size(), 2); // absolute and home-relative keys
        const auto place =
            ProjectPlacement::resolve(a.path, overrides, m_seeds, ProjectPlacement::cityPool());
        QCOMPARE(place, (GeoPlacement{a.placeLabel, a.latitude, a.longitude}));
    }
};

// QTEST_GUILESS_MAIN builds main on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(GeoPlacementTest)
#include "GeoPlacementTest.moc"
