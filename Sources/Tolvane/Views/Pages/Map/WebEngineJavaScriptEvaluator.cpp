/*
 * Runs statements in a QWebEnginePage through a wrapper, and calls the error handler only when the
 * result carries a halvexError key.
 */
#include "WebEngineJavaScriptEvaluator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>
#include <QWebEnginePage>

WebEngineJavaScriptEvaluator::WebEngineJavaScriptEvaluator(QWebEnginePage *page)
    : JavaScriptEvaluator(page), m_page(page) {}

QString WebEngineJavaScriptEvaluator::wrapped(const QString &js) {
    // The statement travels as a JSON string literal, so nothing in it can end the wrapper early.
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{js}).toJson(QJsonDocument::Compact));
    // Serialising a one-element array gives ["…"] with quotes and escapes in place, and cutting
    // the brackets leaves the bare string literal. For example, a"b becomes "a\"b".
    literal = literal.mid(1, literal.size() - 2);
    // (0, eval) is an indirect eval, so the statement runs in global scope, not inside the wrapper
    // function.
    return QStringLiteral("(function () { try { (0, eval)(") + literal +
           QStringLiteral(
               "); return null; } catch (e) { return { halvexError: String(e && e.message || e) }; } })()");
}

void WebEngineJavaScriptEvaluator::evaluate(const QString &js, ErrorHandler onError) {
    m_page->runJavaScript(wrapped(js), [onError = std::move(onError)](const QVariant &result) {
        const QVariantMap map = result.toMap();
        // A statement that succeeds returns null, which converts to an empty map, so nothing is
        // reported.
        if (map.contains(QStringLiteral("halvexError")) && onError)
            onError(map.value(QStringLiteral("halvexError")).toString());
    });
}
