#include "Views/Pages/Map/MapLibreCanvas.h"
#include "Services/MapLibreBridge.h"
#include "Views/Pages/Map/MapWebPage.h"
#include "Views/Pages/Map/WebEngineJavaScriptEvaluator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <signal.h>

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

// A stand-in map page: it reports ready like the real one, without needing WebGL.
QString writeStandInPage(const QTemporaryDir &dir) {
    const QString path = dir.filePath(QStringLiteral("maplibre-halvex.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write("<!DOCTYPE html><html><body><a id='away' href='https://example.invalid/'>away</a><script>"
               "window.__stayed = 'yes';"
               "window.webkit.messageHandlers.halvexReady.postMessage({});"
               "</script></body></html>");
    return path;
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

    // Nothing takes the web view away from the map page: the bridge and the project list stay with it.
    void pageStaysOnItsOwnAddress_data() {
        QTest::addColumn<QString>("attempt");
        QTest::newRow("script sets location") << "script";
        QTest::newRow("link click") << "link";
        QTest::newRow("file address") << "file";
        QTest::newRow("load from the program side") << "load";
    }
    void pageStaysOnItsOwnAddress() {
        QFETCH(QString, attempt);
        QTemporaryDir dir;
        const QString pagePath = writeStandInPage(dir);
        MapLibreBridge bridge;
        MapLibreCanvas canvas(&bridge, pagePath);
        canvas.resize(600, 400);
        canvas.show();
        QTRY_VERIFY_WITH_TIMEOUT(bridge.isReady(), 30000);
        QWebEngineView *view = canvas.webView();
        auto *page = qobject_cast<MapWebPage *>(view->page());
        QVERIFY(page);
        // A dropped link or file would become a navigation the page refuses; the engine is told not to try.
        QVERIFY(!page->settings()->testAttribute(QWebEngineSettings::NavigateOnDropEnabled));
        QSignalSpy refused(page, &MapWebPage::navigationRefused);

        if (attempt == QLatin1String("script"))
            runInPage(page, "location.href = 'https://example.invalid/elsewhere'; 1");
        else if (attempt == QLatin1String("link"))
            runInPage(page, "document.getElementById('away').click(); 1");
        else if (attempt == QLatin1String("file"))
            runInPage(page, "location.href = 'file:///etc/hostname'; 1");
        else
            view->load(QUrl(QStringLiteral("https://example.invalid/")));
        QTRY_COMPARE(refused.count(), 1);
        // Two round trips through the renderer: a navigation under way would have replaced the document.
        QCOMPARE(runInPage(page, "window.__stayed").toString(), QStringLiteral("yes"));
        QCOMPARE(runInPage(page, "window.__stayed").toString(), QStringLiteral("yes"));
        QCOMPARE(page->url(), QUrl::fromLocalFile(pagePath));
        // The bridge still hears the page.
        QStringList selected;
        bridge.setOnSelect([&](const QString &id) { selected << id; });
        runInPage(page, "window.webkit.messageHandlers.halvexSelect.postMessage({ id: 'p' }); 1");
        QTRY_COMPARE(selected, QStringList{QStringLiteral("p")});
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

        // The page may reach out only to the two services of its optional layers.
        runInPage(webPage, "document.addEventListener('securitypolicyviolation', (e) => {"
                           "  window.__blocked = e.effectiveDirective + ' ' + e.blockedURI; });"
                           "fetch('https://example.invalid/collect').catch(() => {}); 1");
        QTRY_COMPARE_WITH_TIMEOUT(runInPage(webPage, "window.__blocked || ''").toString(),
                                  QStringLiteral("connect-src https://example.invalid/collect"), 10000);
        // Nor may it read a file beside it or anywhere else.
        runInPage(webPage, "const request = new XMLHttpRequest();"
                           "request.onload = () => { window.__read = request.responseText.length; };"
                           "request.open('GET', 'halvex-map.js'); request.send(); 1");
        QTRY_COMPARE_WITH_TIMEOUT(runInPage(webPage, "window.__blocked").toString(),
                                  QStringLiteral("connect-src file"), 10000);
        QVERIFY(runInPage(webPage, "window.__read === undefined").toBool());

        // A renderer that dies is replaced: the page loads again and gets its points back.
        QSignalSpy readiness(&bridge, &MapLibreBridge::isReadyChanged);
        const qint64 renderer = webPage->renderProcessPid();
        QVERIFY(renderer > 0);
        QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(readiness.count() >= 2, 90000);
        QCOMPARE(readiness.first().first().toBool(), false);
        QVERIFY(bridge.isReady());
        QVERIFY(webPage->renderProcessPid() != renderer);
        QTRY_COMPARE_WITH_TIMEOUT(runInPage(webPage, "HalvexMap.renderedPOIIds().length").toInt(), 3, 30000);
    }

    void cachedPointsRideAlongWithThePageOnce() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("WebGL needs a display with GL: Tests/e2e/map-canvas.test.sh runs this under Xvfb");
        const auto page =
            MapLibreCanvas::resolveHTMLURL(QCoreApplication::applicationDirPath() + "/..", "/nonexistent");
        QVERIFY(page);
        MapLibreBridge bridge;
        const QList<GitProject> cached = {
            project(QStringLiteral("/home/dev/至关重要/星图"), QStringLiteral("杭州"), 30.28, 120.0),
            project(QStringLiteral("/home/dev/至关重要/潮汐"), QStringLiteral("上海"), 31.24, 121.5),
        };
        bridge.setInitialPOIs(cached);
        MapLibreCanvas canvas(&bridge, page);
        canvas.resize(800, 600);
        canvas.show();
        QTRY_VERIFY_WITH_TIMEOUT(bridge.isReady(), 90000);
        QWebEnginePage *webPage = canvas.webView()->page();
        // The page was created holding the list (it draws it at once: the page tests show that).
        QVERIFY(runInPage(webPage, "typeof window.HalvexInitialPOIs === 'string'").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(runInPage(webPage, "HalvexMap.renderedPOIIds().length").toInt(), 2, 30000);
        QTRY_VERIFY(webPage->scripts().find(QStringLiteral("halvex-initial-points")).isEmpty());

        // A reloaded page shows the program's list of now, not the cached one it started with.
        bridge.setPOIs(cached.mid(0, 1));
        QTRY_COMPARE_WITH_TIMEOUT(runInPage(webPage, "HalvexMap.renderedPOIIds().length").toInt(), 1, 30000);
        QSignalSpy readiness(&bridge, &MapLibreBridge::isReadyChanged);
        QCOMPARE(::kill(pid_t(webPage->renderProcessPid()), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(readiness.count() >= 2 && bridge.isReady(), 90000);
        QVERIFY(runInPage(webPage, "window.HalvexInitialPOIs === undefined").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(runInPage(webPage, "HalvexMap.renderedPOIIds().length").toInt(), 1, 30000);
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
