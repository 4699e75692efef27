#pragma once

#include "AttentionSilences.h"
#include "GitProject.h"
#include "JavaScriptEvaluator.h"

#include <QJsonValue>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The program's side of the map page: sends every command as one guarded JavaScript statement
// and turns the page's five messages into callbacks. Owned by the map page for its whole life.
class MapLibreBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)

  public:
    explicit MapLibreBridge(QObject *parent = nullptr);

    // The message names the page posts through window.webkit.messageHandlers.
    static const QStringList &messageNames();

    JavaScriptEvaluator *webView() const { return m_webView; }
    void setWebView(JavaScriptEvaluator *webView) { m_webView = webView; }

    bool isReady() const { return m_isReady; }
    std::optional<QString> hoveredID() const { return m_hoveredID; }
    std::optional<QString> lastPOIJSON() const { return m_lastPOIJSON; }
    std::optional<QString> pendingPOIJSON() const { return m_pendingPOIJSON; }

    void setOnSelect(std::function<void(const QString &id)> callback) { m_onSelect = std::move(callback); }
    void setOnBlank(std::function<void()> callback) { m_onBlank = std::move(callback); }
    void setOnHover(std::function<void(const std::optional<QString> &id)> callback) {
        m_onHover = std::move(callback);
    }

    // The points' looks follow the attention rule, the user's silenced reasons honoured.
    void setPOIs(const QList<GitProject> &projects, const AttentionSilences &silences = {});
    void flushPOIs(bool force);
    // The list the page is to draw with its first frame, handed over while it loads (see
    // initialPageScript) instead of after it says ready; the ready message still sends it again.
    void setInitialPOIs(const QList<GitProject> &projects, const AttentionSilences &silences = {});
    // A script for the page's creation that holds that list as data (Base64 in a string), or empty.
    QString initialPageScript() const;
    void setDetailOpen(bool open);
    // The map's edges the overlay's panels cover, in points: a selection is centred in the rest.
    void setCameraPadding(const QMargins &covered);
    void setDark(bool on);
    void setBuildings(bool on);
    void setArcs(bool on);
    void setWind(bool on);
    void setSuspended(bool on);
    void setReducedMotion(bool on);
    void flyTo(const QString &id);
    void triggerFlightPulse(const QString &id);
    void clearHighlight();
    void resetView();
    void zoomBy(double step);

    // The page is gone (its renderer died) and is being loaded again: not ready until it says so,
    // and then it gets everything anew.
    void pageLost();

    // A message from the page, as the web view delivers it; handled in a separately queued call.
    void receiveScriptMessage(const QString &name, const QJsonValue &body);

    // A text made safe inside a single-quoted script string.
    static QString escapeForScriptString(const QString &text);
    // Shortest round-trip decimal with at least one fractional digit ("1.0", "-0.5").
    static QString formatStep(double step);

  Q_SIGNALS:
    void isReadyChanged(bool ready);
    void hoveredIDChanged(const std::optional<QString> &id);

  private:
    static std::optional<QString> encodePOIs(const QList<GitProject> &projects,
                                             const AttentionSilences &silences);
    void handleScriptMessage(const QString &name, const QJsonValue &body);
    void sendFlag(const char *function, bool on);
    void eval(const QString &js, bool logError);

    QPointer<JavaScriptEvaluator> m_webView;
    bool m_isReady = false;
    std::optional<QString> m_hoveredID;
    std::function<void(const QString &)> m_onSelect;
    std::function<void()> m_onBlank;
    std::function<void(const std::optional<QString> &)> m_onHover;
    std::optional<QString> m_lastPOIJSON;
    std::optional<QString> m_pendingPOIJSON;
};
