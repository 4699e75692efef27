#pragma once

#include "Services/JavaScriptEvaluator.h"

#include <QStringList>

// Stands in for the web view: records every statement; statements listed in `failing` report
// an error with the description `failureDescription`.
class RecordingJavaScriptEvaluator : public JavaScriptEvaluator {
    Q_OBJECT
  public:
    using JavaScriptEvaluator::JavaScriptEvaluator;

    void evaluate(const QString &js, ErrorHandler onError) override;

    QStringList statements;
    QStringList failing;
    QString failureDescription = QStringLiteral("boom");
};
