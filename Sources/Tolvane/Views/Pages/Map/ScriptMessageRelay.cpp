/*
 * Passes a page script message to the bridge only when the bridge still exists, the name is one it
 * lists, and the page still shows its own URL.
 */
#include "ScriptMessageRelay.h"

#include "Services/MapLibreBridge.h"
#include "Views/Pages/Map/MapWebPage.h"

#include <QJsonArray>
#include <QJsonDocument>

ScriptMessageRelay::ScriptMessageRelay(MapLibreBridge *bridge, MapWebPage *page, QObject *parent)
    : QObject(parent), m_bridge(bridge), m_page(page) {}

void ScriptMessageRelay::postMessage(const QString &name, const QString &bodyJson) {
    if (!m_bridge || !MapLibreBridge::messageNames().contains(name)) return;
    if (!m_page || !m_page->isPageUrl(m_page->url())) return;
    // Wrapping in an array reads any JSON value, a bare null or number included.
    const QJsonDocument document = QJsonDocument::fromJson('[' + bodyJson.toUtf8() + ']');
    const QJsonArray values = document.array();
    // Anything other than exactly one value reaches the bridge as null: empty text ("[]"), a list
    // such as "1,2", or text that fails to parse.
    m_bridge->receiveScriptMessage(name, values.size() == 1 ? values.first() : QJsonValue());
}
