#include "Views/MapLibreCanvas.h"
#include "Services/MapLibreBridge.h"
#include "Views/WebEngineJavaScriptEvaluator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// Runs a script in the page and waits for its result.
QVariant runInPage(QWebEnginePage *page, const QString &js) {
    QVariant result;
    bool done = false;
    page->runJavaScript(js, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 30000)) return QStringLiteral("<timeout>");
    return result;
}

void touch(const QString &path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

GitProject project(const QString &path, const QString &place, double lat, double lng) {
    GitProject p;
    p.id = path;
    p.path = path;
    p.name = QFileInfo(path).fileName();
    p.placeLabel = place;
    p.latitude = lat;
    p.longitude = lng;
    return p;
}
} // namespace

// The page in Qt's own web engine (the browser the program really uses), with the message
// shim and the web channel in between.
class MapLibreCanvasTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void pageIsLookedForInOrder_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build tree folder")
            << QStringList{"bin/maplibre/", "bin/", "share/tolvane/", "data/tolvane/"} << "bin/maplibre/";
        QTest::newRow("beside the executable") << QStringList{"bin/", "share/tolvane/"} << "bin/";
        QTest::newRow("prefix of the executable")
            << QStringList{"share/tolvane/", "data/tolvane/"} << "share/tolvane/";
        QTest::newRow("installed data folder") << QStringList{"data/tolvane/"} << "data/tolvane/";
        QTest::newRow("none") << QStringList{} << "";
    }
    void pageIsLookedForInOrder() {
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        QTemporaryDir root;
        for (const QString &folder : present)
            touch(root.filePath(folder + "maplibre-halvex.html"));
        QDir().mkpath(root.filePath("bin"));
        const auto found = MapLibreCanvas::resolveHTMLURL(root.filePath("bin"), root.filePath("data"));
        if (expected.isEmpty())
            QVERIFY(!found);
        else
            QCOMPARE(found.value_or(QString()),
                     QDir::cleanPath(root.filePath(expected + "maplibre-halvex.html")));
    }

    void missingPageShowsFallbackText() {
        MapLibreBridge bridge;
        MapLibreCanvas canvas(&bridge, std::nullopt);
        canvas.resize(400, 300);
        canvas.show();
        QSignalSpy loaded(canvas.webView(), &QWebEngineView::loadFinished);
        QVERIFY(loaded.wait(30000));
        QCOMPARE(runInPage(canvas.webView()->page(), "document.body.innerText").toString(),
                 QStringLiteral("地图资源缺失：maplibre-halvex.html"));
        QCOMPARE(
            runInPage(canvas.webView()->page(), "getComputedStyle(document.body).backgroundColor").toString(),
            QStringLiteral("rgb(17, 17, 17)"));
    }

    void builtPageReportsReadyAndDrawsPoints() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("WebGL needs a display with GL: Tests/e2e/map-canvas.test.sh runs this under Xvfb");
        const auto page =
            MapLibreCanvas::resolveHTMLURL(QCoreApplication::applicationDirPath() + "/..", "/nonexistent");
        QVERIFY2(page, "the build gathers the map page in build/maplibre/");
        MapLibreBridge bridge;
        MapLibreCanvas canvas(&bridge, page);
        canvas.resize(1000, 700);
        canvas.show();
        QStringList selected;
        bridge.setOnSelect([&](const QString &id) { selected << id; });

        const QList<GitProject> projects = {
            project(QStringLiteral("/home/dev/至关重要/星图"), QStringLiteral("杭州 · 未来科技城"), 30.2812,
                    120.0085),
            project(QStringLiteral("/home/dev/至关重要的lab/O'Brien"), QStringLiteral("深圳 · 南山"), 22.53,
                    113.93),
            project(QStringLiteral("/home/dev/重要不可删除/档案"), QStringLiteral("约翰内斯堡 · 桑顿"),
                    -26.1076, 28.0545),
        };
        // Sent before the page is ready: the ready message makes the bridge send it again.
        bridge.setPOIs(projects);
        QTRY_VERIFY_WITH_TIMEOUT(bridge.isReady(), 90000);
        QWebEnginePage *webPage = canvas.webView()->page();
        QTRY_COMPARE_WITH_TIMEOUT(runInPage(webPage, "HalvexMap.renderedPOIIds().length").toInt(), 3, 30000);
        const QJsonArray ids =
            QJsonArray::fromStringList(runInPage(webPage, "HalvexMap.renderedPOIIds()").toStringList());
        QVERIFY(ids.contains(QStringLiteral("/home/dev/至关重要的lab/O'Brien")));

        bridge.flyTo(QStringLiteral("/home/dev/至关重要的lab/O'Brien"));
        QTRY_COMPARE_WITH_TIMEOUT(runInPage(webPage, "HalvexMap.status().selectedId").toString(),
                                  QStringLiteral("/home/dev/至关重要的lab/O'Brien"), 10000);

        // A message from the page travels through the shim and the web channel to the bridge.
        runInPage(
            webPage,
            "window.webkit.messageHandlers.halvexSelect.postMessage({ id: '/home/dev/至关重要/星图' })");
        QTRY_COMPARE(selected, QStringList{QStringLiteral("/home/dev/至关重要/星图")});
    }

    void webEngineEvaluatorReportsThrownErrors_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("error");
        QTest::newRow("fine") << "window.x = 1;"
                              << "";
        QTest::newRow("throws") << "throw new Error('kaputt');"
                                << "kaputt";
        QTest::newRow("unknown name") << "HalvexMissing.go();"
                                      << "HalvexMissing is not defined";
        QTest::newRow("syntax") << "window.HalvexMap && ("
                                << "Unexpected end of input";
    }
    void webEngineEvaluatorReportsThrownErrors() {
        QFETCH(QString, statement);
        QFETCH(QString, error);
        QWebEngineView view;
        QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
        view.setHtml("<html><body></body></html>");
        QVERIFY(loaded.wait(30000));
        WebEngineJavaScriptEvaluator evaluator(view.page());
        QString reported;
        bool finished = false;
        evaluator.evaluate(statement, [&](const QString &description) { reported = description; });
        // A follow-up evaluation finishing means the first one has reported.
        view.page()->runJavaScript("1", [&](const QVariant &) { finished = true; });
        QTRY_VERIFY(finished);
        QCOMPARE(reported, error);
    }
};

int main(int argc, char *argv[]) {
    // Root cannot use the engine's sandbox; software GL needs the GPU block list ignored.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--ignore-gpu-blocklist");
    QApplication app(argc, argv);
    MapLibreCanvasTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MapLibreCanvasTest.moc"
