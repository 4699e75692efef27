/*
 * Keeps one snapshot of the process environment, taken at the first call of any function here and
 * returned unchanged afterwards.
 */
#include "ChildEnvironment.h"

namespace ChildEnvironment {
namespace {
const QProcessEnvironment &recorded() {
    static const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return environment;
}
} // namespace

void capture() {
    recorded();
}

QProcessEnvironment given() {
    return recorded();
}

QStringList givenList() {
    return recorded().toStringList();
}
} // namespace ChildEnvironment
