/*
 * Drives the map page by turning each command into one JavaScript statement queued for the web
 * view, and turns the page's posted messages into callbacks and signals. The project list travels
 * as compact JSON in Base64: setPOIs and setInitialPOIs store it as pending, and flushPOIs sends
 * it only when it differs from the last one sent, unless forced. The ready message forces a
 * resend, and pageLost forgets what was sent so a reloaded page gets the list again.
 */
#include "MapLibreBridge.h"

#include "Log.h"
#include "MapPOIPayload.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <charconv>
#include <cmath>

namespace {
// Lets a call arrive before the page script has defined HalvexMap: guarded("resetView()") gives
// "window.HalvexMap && HalvexMap.resetView();", which then does nothing instead of throwing.
QString guarded(const QString &call) {
    return QStringLiteral("window.HalvexMap && HalvexMap.") + call + u';';
}

QString flagText(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Only a body that is an object with a string "id" yields a value; anything else reads as no id,
// which for hover means nothing is hovered.
std::optional<QString> textID(const QJsonValue &body) {
    if (!body.isObject()) return std::nullopt;
    const QJsonValue id = body.toObject().value(QLatin1String("id"));
    if (!id.isString()) return std::nullopt;
    return id.toString();
}
} // namespace

MapLibreBridge::MapLibreBridge(QObject *parent) : QObject(parent) {}

const QStringList &MapLibreBridge::messageNames() {
    // handleScriptMessage acts on the first four; halvexDebug is accepted and dropped.
    static const QStringList names = {QStringLiteral("halvexReady"), QStringLiteral("halvexSelect"),
                                      QStringLiteral("halvexBlank"), QStringLiteral("halvexHover"),
                                      QStringLiteral("halvexDebug")};
    return names;
}

std::optional<QString> MapLibreBridge::encodePOIs(const QList<GitProject> &projects,
                                                  const AttentionSilences &silences) {
    QJsonArray list;
    for (const GitProject &project : projects)
        list.append(MapPOIPayload::fromProject(project, silences).toJson());
    const QByteArray bytes = QJsonDocument(list).toJson(QJsonDocument::Compact);
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // On invalid UTF-8 the list is dropped, and the caller keeps its previous pending list.
    if (decoder.hasError()) return std::nullopt;
    return text;
}

void MapLibreBridge::setPOIs(const QList<GitProject> &projects, const AttentionSilences &silences) {
    const std::optional<QString> text = encodePOIs(projects, silences);
    if (!text) return;
    m_pendingPOIJSON = text;
    // Unforced, so an unchanged list costs no script call.
    flushPOIs(false);
}

void MapLibreBridge::setInitialPOIs(const QList<GitProject> &projects, const AttentionSilences &silences) {
    if (const std::optional<QString> text = encodePOIs(projects, silences))
        m_pendingPOIJSON = m_lastPOIJSON = text;
}

QString MapLibreBridge::initialPageScript() const {
    if (!m_pendingPOIJSON) return {};
    // Base64 has no quote or backslash, so the text needs no escaping inside the single-quoted
    // string.
    return QStringLiteral("window.HalvexInitialPOIs = '") +
           QString::fromLatin1(m_pendingPOIJSON->toUtf8().toBase64()) + QStringLiteral("';");
}

void MapLibreBridge::flushPOIs(bool force) {
    if (!m_pendingPOIJSON) return;
    if (!force && m_lastPOIJSON == m_pendingPOIJSON) return;
    // Recorded when the statement is issued, before the queued call reaches the web view.
    m_lastPOIJSON = m_pendingPOIJSON;
    const QString base64 = QString::fromLatin1(m_pendingPOIJSON->toUtf8().toBase64());
    eval(QStringLiteral("window.HalvexMap && HalvexMap.setPOIsBase64 && HalvexMap.setPOIsBase64('") + base64 +
             QStringLiteral("');"),
         true);
}

void MapLibreBridge::sendFlag(const char *function, bool on) {
    eval(guarded(QLatin1String(function) + u'(' + flagText(on) + u')'), true);
}

void MapLibreBridge::setDetailOpen(bool open) {
    sendFlag("setDetailOpen", open);
}
void MapLibreBridge::setCameraPadding(const QMargins &covered) {
    // The page takes the edges as top, right, bottom, left; the extra check skips the call when
    // the page lacks the function.
    eval(guarded(QStringLiteral("setCameraPadding && HalvexMap.setCameraPadding(%1, %2, %3, %4)")
                     .arg(covered.top())
                     .arg(covered.right())
                     .arg(covered.bottom())
                     .arg(covered.left())),
         true);
}

void MapLibreBridge::setDark(bool on) {
    sendFlag("setDark", on);
}
void MapLibreBridge::setBuildings(bool on) {
    sendFlag("setBuildings", on);
}
void MapLibreBridge::setArcs(bool on) {
    sendFlag("setArcs", on);
}
void MapLibreBridge::setWind(bool on) {
    sendFlag("setWind", on);
}
void MapLibreBridge::setSuspended(bool on) {
    sendFlag("setSuspended", on);
}

void MapLibreBridge::setReducedMotion(bool on) {
    sendFlag("setReducedMotion", on);
}

void MapLibreBridge::flyTo(const QString &id) {
    eval(guarded(QStringLiteral("flyTo('") + escapeForScriptString(id) + QStringLiteral("')")), true);
}

void MapLibreBridge::triggerFlightPulse(const QString &id) {
    eval(
        QStringLiteral("window.HalvexMap && HalvexMap.triggerFlightPulse && HalvexMap.triggerFlightPulse('") +
            escapeForScriptString(id) + QStringLiteral("');"),
        true);
}

void MapLibreBridge::clearHighlight() {
    eval(guarded(QStringLiteral("highlight(null)")), true);
}

void MapLibreBridge::resetView() {
    eval(guarded(QStringLiteral("resetView()")), true);
}

void MapLibreBridge::zoomBy(double step) {
    // NaN or infinity would reach the page as an unknown identifier and break the camera.
    if (!std::isfinite(step)) return;
    eval(guarded(QStringLiteral("zoomBy(") + formatStep(step) + u')'), true);
}

QString MapLibreBridge::escapeForScriptString(const QString &text) {
    QString escaped = text;
    // Backslashes are doubled first so the ones added by the later replacements stay single: it's
    // becomes it\'s.
    escaped.replace(u'\\', QLatin1String("\\\\"));
    escaped.replace(u'\'', QLatin1String("\\'"));
    // Line terminators cannot stand inside a script string; folder names may hold them.
    escaped.replace(u'\n', QLatin1String("\\n"));
    escaped.replace(u'\r', QLatin1String("\\r"));
    escaped.replace(QChar(0x2028), QLatin1String("\\u2028"));
    escaped.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return escaped;
}

QString MapLibreBridge::formatStep(double step) {
    char buffer[400];
    // Fixed form with no precision gives the shortest text that reads back as the same double; 400
    // characters hold the longest such form of any finite double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, step, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // Marks the value as a fraction: 2 becomes "2.0", while -0.5 stays as it is.
    if (!text.contains(u'.')) text += QLatin1String(".0");
    return text;
}

void MapLibreBridge::pageLost() {
    // Cleared even when not ready, so the next flush sends the list whatever it holds.
    m_lastPOIJSON.reset();
    if (!m_isReady) return;
    m_isReady = false;
    Q_EMIT isReadyChanged(false);
}

void MapLibreBridge::receiveScriptMessage(const QString &name, const QJsonValue &body) {
    // Queued so the callbacks run after the web view's delivery has returned, never inside it.
    QMetaObject::invokeMethod(
        this, [this, name, body] { handleScriptMessage(name, body); }, Qt::QueuedConnection);
}

void MapLibreBridge::handleScriptMessage(const QString &name, const QJsonValue &body) {
    if (name == QLatin1String("halvexReady")) {
        if (!m_isReady) {
            m_isReady = true;
            Q_EMIT isReadyChanged(true);
        }
        // Forced because a reloaded page has none of the points, even if they equal the last ones
        // sent.
        if (m_pendingPOIJSON) flushPOIs(true);
    } else if (name == QLatin1String("halvexSelect")) {
        if (const auto id = textID(body); id && m_onSelect) m_onSelect(*id);
    } else if (name == QLatin1String("halvexBlank")) {
        if (m_onBlank) m_onBlank();
    } else if (name == QLatin1String("halvexHover")) {
        const std::optional<QString> id = textID(body);
        // The signal fires only on a change, while the hover callback below runs for every hover
        // message.
        if (id != m_hoveredID) {
            m_hoveredID = id;
            Q_EMIT hoveredIDChanged(id);
        }
        if (m_onHover) m_onHover(id);
    }
}

void MapLibreBridge::eval(const QString &js, bool logError) {
    // Always after the caller returns and in issue order; the queued call holds the bridge weakly.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [bridge = QPointer<MapLibreBridge>(this), js, logError] {
            if (!bridge || !bridge->m_webView) {
                qCInfo(lcTolvane, "eval skipped: webView nil");
                return;
            }
            bridge->m_webView->evaluate(js, [logError](const QString &description) {
                if (logError) qCInfo(lcTolvane).noquote() << "JS error:" << description;
            });
        },
        Qt::QueuedConnection);
}
