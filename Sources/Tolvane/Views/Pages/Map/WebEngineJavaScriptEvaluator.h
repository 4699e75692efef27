#pragma once

#include "Services/JavaScriptEvaluator.h"

class QWebEnginePage;

// Runs the bridge's statements in a web engine page. Each statement is evaluated through a
// wrapper that catches what it throws (syntax errors included), since the engine itself reports
// no script errors back.
class WebEngineJavaScriptEvaluator : public JavaScriptEvaluator {
    Q_OBJECT
  public:
    // Lives as long as `page` (a child of it).
    explicit WebEngineJavaScriptEvaluator(QWebEnginePage *page);

    void evaluate(const QString &js, ErrorHandler onError) override;

    // The wrapper that reports a thrown error as { halvexError: description }.
    static QString wrapped(const QString &js);

  private:
    QWebEnginePage *m_page;
};
