#include "GitFixture.h"
#include "Services/GitProjectCatalog.h"
#include "Services/SupportFiles.h"

#include <QDir>
#include <QTest>

class GeoPlacementTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    const QList<GeoSeed> m_seeds{
        {QStringLiteral("至关重要的lab/radar"), QStringLiteral("新加坡 · 滨海湾"), 1.283, 103.8545},
        {QStringLiteral("重要不可删除/vault"), QStringLiteral("开普敦 · 海滨"), -33.9249, 18.4241}};

    QString home(const QString &relative) const { return m_home.filePath(relative); }

  private Q_SLOTS:
    void init() {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        QFile::remove(SupportFiles::supportDir() + QStringLiteral("/project-geo.json"));
    }

    void seedRowMatchesExactlyWithoutOffset() {
        const auto place = GitProjectCatalog::resolveGeoStatic(home(QStringLiteral("至关重要的lab/radar")),
                                                               {}, m_seeds, GitProjectCatalog::cityPool());
        QCOMPARE(place, (GeoPlacement{QStringLiteral("新加坡 · 滨海湾"), 1.283, 103.8545}));
    }

    void pathOutsideHomeMatchesSeedBySuffix() {
        const auto place = GitProjectCatalog::resolveGeoStatic(QStringLiteral("/mnt/disk/重要不可删除/vault"),
                                                               {}, m_seeds, GitProjectCatalog::cityPool());
        QCOMPARE(place.label, QStringLiteral("开普敦 · 海滨"));
    }

    void overridesBeatSeeds_data() {
        QTest::addColumn<bool>("absoluteKey");
        QTest::newRow("absolute key") << true;
        QTest::newRow("relative key") << false;
    }
    void overridesBeatSeeds() {
        QFETCH(bool, absoluteKey);
        const QString path = home(QStringLiteral("至关重要的lab/radar"));
        GitProjectCatalog::saveOverrides({{absoluteKey ? path : QStringLiteral("至关重要的lab/radar"),
                                           QStringLiteral("北京 · 望京"), 40.0, 116.47}});
        const auto place = GitProjectCatalog::resolveGeoStatic(path, GitProjectCatalog::loadOverrides(),
                                                               m_seeds, GitProjectCatalog::cityPool());
        QCOMPARE(place, (GeoPlacement{QStringLiteral("北京 · 望京"), 40.0, 116.47}));
    }

    void laterDuplicateOverrideWins() {
        const QString path = home(QStringLiteral("至关重要/app"));
        QVERIFY(SupportFiles::writeAtomically(
            QStringLiteral("project-geo.json"),
            QStringLiteral(R"([{"path":"%1","placeLabel":"A","latitude":1,"longitude":2},)"
                           R"({"path":"%1","placeLabel":"B","latitude":3,"longitude":4}])")
                .arg(path)
                .toUtf8()));
        const auto overrides = GitProjectCatalog::loadOverrides();
        QCOMPARE(overrides.value(path).placeLabel, QStringLiteral("B"));
        QCOMPARE(overrides.value(QStringLiteral("至关重要/app")).placeLabel, QStringLiteral("B"));
    }

    void invalidOverridesFileIsEmpty_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not json") << QByteArray("{nope");
        QTest::newRow("object") << QByteArray(R"({"path":"x"})");
        QTest::newRow("entry without latitude")
            << QByteArray(R"([{"path":"x","placeLabel":"A","longitude":2}])");
    }
    void invalidOverridesFileIsEmpty() {
        QFETCH(QByteArray, content);
        QVERIFY(SupportFiles::writeAtomically(QStringLiteral("project-geo.json"), content));
        QVERIFY(GitProjectCatalog::loadOverrides().isEmpty());
    }

    void automaticPlacementIsNearACityAndStable() {
        for (const QString &name :
             {QStringLiteral("至关重要/a"), QStringLiteral("至关重要的lab/新项目"),
              QStringLiteral("重要不可删除/x y z"), QStringLiteral("至关重要/\"<img>")}) {
            const auto place =
                GitProjectCatalog::resolveGeoStatic(home(name), {}, m_seeds, GitProjectCatalog::cityPool());
            QVERIFY(place.label.endsWith(QStringLiteral(" · 自动落点")));
            const QString cityName = place.label.section(QStringLiteral(" · "), 0, 0);
            const auto city =
                std::find_if(GitProjectCatalog::cityPool().begin(), GitProjectCatalog::cityPool().end(),
                             [&](const GeoCity &c) { return c.name == cityName; });
            QVERIFY(city != GitProjectCatalog::cityPool().end());
            const double dLat = place.lat - city->latitude;
            const double dLon = city->longitude - place.lon;
            QVERIFY(dLat >= 0 && dLat <= 0.0999 + 1e-9);
            QVERIFY(qAbs(dLat - dLon) < 1e-9);
            QCOMPARE(
                GitProjectCatalog::resolveGeoStatic(home(name), {}, m_seeds, GitProjectCatalog::cityPool()),
                place);
        }
        // The rule depends only on the path relative to home, so it is the same in every run.
        const auto known = GitProjectCatalog::resolveGeoStatic(home(QStringLiteral("至关重要/a")), {}, {},
                                                               GitProjectCatalog::cityPool());
        QCOMPARE(known.label, QStringLiteral("武汉 · 自动落点"));
    }

    void persistingPinsEveryProject() {
        GitProjectCatalog catalog;
        GitProject a;
        a.path = home(QStringLiteral("至关重要/a"));
        a.placeLabel = QStringLiteral("武汉 · 自动落点");
        a.latitude = 30.6;
        a.longitude = 114.2;
        catalog.persistResolvedGeo({a});
        const auto overrides = GitProjectCatalog::loadOverrides();
        QCOMPARE(overrides.size(), 2); // absolute and home-relative keys
        const auto place =
            GitProjectCatalog::resolveGeoStatic(a.path, overrides, m_seeds, GitProjectCatalog::cityPool());
        QCOMPARE(place, (GeoPlacement{a.placeLabel, a.latitude, a.longitude}));
    }
};

QTEST_GUILESS_MAIN(GeoPlacementTest)
#include "GeoPlacementTest.moc"
