#include "MapLibreCanvas.h"

#include "Services/Log.h"
#include "Services/MapLibreBridge.h"
#include "Services/StartupTrace.h"
#include "Theme/HalvexTheme.h"
#include "Views/Pages/Map/MapWebPage.h"
#include "Views/Pages/Map/ScriptMessageRelay.h"
#include "Views/Pages/Map/WebEngineJavaScriptEvaluator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
const QString pageFileName = QStringLiteral("maplibre-halvex.html");
const QString relayName = QStringLiteral("halvexMessages");
const QString shimName = QStringLiteral("halvex-message-handlers");
const QString initialPOIsName = QStringLiteral("halvex-initial-points");
// A renderer that dies again this soon after the last reload is given a pause before the next.
constexpr qint64 crashLoopWindowMs = 10000;
constexpr int crashLoopPauseMs = 5000;

void removeCreationScript(QWebEngineScriptCollection &scripts, const QString &name) {
    for (const QWebEngineScript &old : scripts.find(name))
        scripts.remove(old);
}

// A script that runs in the page's own world before any of its scripts, in the top frame only.
void addCreationScript(QWebEngineScriptCollection &scripts, const QString &name, const QString &source) {
    removeCreationScript(scripts, name);
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    scripts.insert(script);
}
} // namespace

MapLibreCanvas::MapLibreCanvas(MapLibreBridge *bridge, QWidget *parent)
    : MapLibreCanvas(bridge, resolveHTMLURL(), parent) {}

MapLibreCanvas::MapLibreCanvas(MapLibreBridge *bridge, const std::optional<QString> &pagePath,
                               QWidget *parent)
    : QWidget(parent), m_view(new QWebEngineView(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    auto *page = new MapWebPage(pagePath ? QUrl::fromLocalFile(*pagePath) : QUrl(), m_view);
    m_view->setPage(page);
    // Dark like the window until the page paints. Not transparent: Qt WebEngine 6.4 on software GL
    // composites a transparent page as nothing at all, so the map would never show.
    page->setBackgroundColor(HalvexToken::canvas());
    QWebEngineSettings *settings = page->settings();
    // Qt WebEngine lets a file page load its own scripts and styles only with this on; the page's
    // Content-Security-Policy keeps it from reading any other file.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // Optional online layers (vector tiles, wind); the page's Content-Security-Policy names the two
    // services, and the page works without them.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, true);
    // A link or file dropped on the map must not replace the page.
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);

    auto *channel = new QWebChannel(page);
    channel->registerObject(relayName, new ScriptMessageRelay(bridge, page, channel));
    page->setWebChannel(channel);

    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this, bridge](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                if (status == QWebEnginePage::NormalTerminationStatus) return;
                qCWarning(lcTolvane) << "map page renderer ended (status" << status << ", code" << exitCode
                                     << "): reloading";
                // The reloaded page reports ready again and gets the layers and the points anew.
                bridge->pageLost();
                const bool again = m_sinceReload.isValid() && m_sinceReload.elapsed() < crashLoopWindowMs;
                QTimer::singleShot(again ? crashLoopPauseMs : 0, m_view, [this] {
                    m_sinceReload.start();
                    m_view->reload();
                });
            });

    QWebEngineScriptCollection &scripts = page->scripts();
    addCreationScript(scripts, shimName, messageHandlerShim());
    // The cached points ride along with the page's creation and are drawn with its first frame. Once
    // the page is ready the program sends every list itself, so a reloaded page waits for it rather
    // than showing this old one.
    if (const QString initial = bridge->initialPageScript(); !initial.isEmpty()) {
        addCreationScript(scripts, initialPOIsName, initial);
        connect(bridge, &MapLibreBridge::isReadyChanged, page, [page](bool ready) {
            if (ready) removeCreationScript(page->scripts(), initialPOIsName);
        });
    }

    bridge->setWebView(new WebEngineJavaScriptEvaluator(page));

    if (pagePath) {
        m_showsMapPage = true;
        StartupTrace::mark("map page load started");
        m_view->load(QUrl::fromLocalFile(*pagePath));
    } else {
        qCInfo(lcTolvane, "map page not found: showing the fallback text");
        m_view->setHtml(fallbackHTML());
    }
}

std::optional<QString> MapLibreCanvas::resolveHTMLURL() {
    return resolveHTMLURL(QCoreApplication::applicationDirPath(), QStringLiteral(TOLVANE_INSTALL_DATADIR));
}

std::optional<QString> MapLibreCanvas::resolveHTMLURL(const QString &executableDir,
                                                      const QString &installedDataDir) {
    const QDir dir(executableDir);
    const QStringList candidates = {
        dir.filePath(QStringLiteral("maplibre/") + pageFileName),
        dir.filePath(pageFileName),
        dir.filePath(QStringLiteral("../share/tolvane/") + pageFileName),
        QDir(installedDataDir).filePath(QStringLiteral("tolvane/") + pageFileName),
    };
    for (const QString &candidate : candidates)
        if (QFileInfo(candidate).isFile()) return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    return std::nullopt;
}

QString MapLibreCanvas::fallbackHTML() {
    return QStringLiteral("<html><body style='background:#111;color:#eee;font:13px -apple-system'>"
                          "地图资源缺失：maplibre-halvex.html</body></html>");
}

QString MapLibreCanvas::messageHandlerShim() {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        qCInfo(lcTolvane, "qwebchannel.js is missing: the map page cannot post messages");
    const QString channelScript = QString::fromUtf8(file.readAll());
    const QString names =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(MapLibreBridge::messageNames()))
                              .toJson(QJsonDocument::Compact));
    // Messages posted before the channel is up wait in a queue and go out in order.
    return channelScript + QStringLiteral(R"JS(
(function () {
    'use strict';
    var queue = [];
    var relay = null;
    function send(name, body) {
        var text;
        try { text = JSON.stringify(body === undefined ? null : body); } catch (e) { text = 'null'; }
        if (text === undefined) text = 'null';
        if (relay) relay.postMessage(name, text);
        else queue.push([name, text]);
    }
    var handlers = {};
    %1.forEach(function (name) {
        handlers[name] = Object.freeze({ postMessage: function (body) { send(name, body); } });
    });
    window.webkit = window.webkit || {};
    window.webkit.messageHandlers = Object.freeze(handlers);
    function connect() {
        if (typeof qt === 'undefined' || !qt.webChannelTransport) return false;
        new QWebChannel(qt.webChannelTransport, function (channel) {
            relay = channel.objects.%2;
            queue.splice(0).forEach(function (m) { relay.postMessage(m[0], m[1]); });
        });
        return true;
    }
    if (!connect()) document.addEventListener('DOMContentLoaded', connect, { once: true });
})();
)JS")
                               .arg(names, relayName);
}
