#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class MapLibreBridge;
class MapWebPage;

// The one object the page sees over the web channel: the window.webkit.messageHandlers shim calls
// postMessage(name, JSON text of the body), which reaches the bridge. Nothing else is exposed,
// and only the map page itself is heard.
class ScriptMessageRelay : public QObject {
    Q_OBJECT
  public:
    ScriptMessageRelay(MapLibreBridge *bridge, MapWebPage *page, QObject *parent);

    Q_INVOKABLE void postMessage(const QString &name, const QString &bodyJson);

  private:
    QPointer<MapLibreBridge> m_bridge;
    QPointer<MapWebPage> m_page;
};
