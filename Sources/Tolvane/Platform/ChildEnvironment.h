#pragma once

#include <QProcessEnvironment>

// The environment the program was started with. The program changes its own environment for the
// web engine (QTWEBENGINE_CHROMIUM_FLAGS, and QTWEBENGINE_DISABLE_SANDBOX as root); programs it
// starts must not inherit that, so every child gets this one instead.
namespace ChildEnvironment {
// Records the current environment; the first call wins. Called before the program changes its own.
void capture();
// What capture() recorded (capturing now if it never ran).
QProcessEnvironment given();
// The same as "name=value" texts, for launchers that take environ-style lists.
QStringList givenList();
} // namespace ChildEnvironment
