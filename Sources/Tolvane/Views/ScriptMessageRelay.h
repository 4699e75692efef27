#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class MapLibreBridge;

// The one object the page sees over the web channel: the window.webkit.messageHandlers shim calls
// postMessage(name, JSON text of the body), which reaches the bridge. Nothing else is exposed.
class ScriptMessageRelay : public QObject {
    Q_OBJECT
  public:
    ScriptMessageRelay(MapLibreBridge *bridge, QObject *parent);

    Q_INVOKABLE void postMessage(const QString &name, const QString &bodyJson);

  private:
    QPointer<MapLibreBridge> m_bridge;
};
