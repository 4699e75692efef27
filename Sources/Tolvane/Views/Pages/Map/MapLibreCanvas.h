#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <optional>

class MapLibreBridge;
class QWebEngineView;

// Hosts the embedded web view that shows the map page and connects it to the bridge: the
// window.webkit.messageHandlers shim is injected at document creation and forwards every
// message over the web channel. The web view is created once; it stays on the map page
// (MapWebPage) and is reloaded only when its renderer process dies.
class MapLibreCanvas : public QWidget {
    Q_OBJECT
  public:
    // Loads the page found by resolveHTMLURL().
    explicit MapLibreCanvas(MapLibreBridge *bridge, QWidget *parent = nullptr);
    // Loads `pagePath`, or shows the fallback text when it is absent.
    MapLibreCanvas(MapLibreBridge *bridge, const std::optional<QString> &pagePath, QWidget *parent = nullptr);

    QWebEngineView *webView() const { return m_view; }
    // The map page was found and is loading (not the fallback text).
    bool showsMapPage() const { return m_showsMapPage; }

    // The map page file, looked for next to the executable (the build tree keeps it in
    // maplibre/), then in the installed data folder; absent when none exists.
    static std::optional<QString> resolveHTMLURL();
    static std::optional<QString> resolveHTMLURL(const QString &executableDir,
                                                 const QString &installedDataDir);

    // What the web view shows when the page is missing.
    static QString fallbackHTML();
    // The user script that defines window.webkit.messageHandlers over the web channel.
    static QString messageHandlerShim();

  private:
    QWebEngineView *m_view;
    bool m_showsMapPage = false;
    QElapsedTimer m_sinceReload;
};
