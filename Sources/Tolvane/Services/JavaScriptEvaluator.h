#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Where the map bridge runs its statements: the embedded web view in the program, a recording
// stand-in in tests. It is a QObject so the bridge can hold it weakly (QPointer).
class JavaScriptEvaluator : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    using ErrorHandler = std::function<void(const QString &description)>;

    // Runs one statement in the page; onError receives the description when it throws.
    virtual void evaluate(const QString &js, ErrorHandler onError) = 0;
};
