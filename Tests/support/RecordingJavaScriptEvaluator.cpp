#include "RecordingJavaScriptEvaluator.h"

// Every statement is logged first; an error is reported only for an exact match in failing and
// only when a handler was given.
void RecordingJavaScriptEvaluator::evaluate(const QString &js, ErrorHandler onError) {
    statements.append(js);
    if (failing.contains(js) && onError) onError(failureDescription);
}
