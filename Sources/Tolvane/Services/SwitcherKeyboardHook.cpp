/*
 * Turns key presses seen by a LocalKeyMonitor into switcher actions. handleKey decides for each
 * key and tells the monitor whether to swallow it. Both targets are held through QPointer, so once
 * either is destroyed every press passes through.
 */
#include "SwitcherKeyboardHook.h"

#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"

#include <QKeyEvent>

SwitcherKeyboardHook::SwitcherKeyboardHook(SwitcherController &switcher, WindowCatalog &catalog)
    : switcher(&switcher), catalog(&catalog) {}

void SwitcherKeyboardHook::start() {
    monitor.start([this](const QKeyEvent &event) { return handleKey(event.key(), event.modifiers()); });
}

void SwitcherKeyboardHook::stop() {
    monitor.stop();
}

bool SwitcherKeyboardHook::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!switcher || !catalog) return false;
    // Keypad and other flags that arrow and digit keys carry do not count as held modifiers.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier && key >= Qt::Key_1 && key <= Qt::Key_9) {
        // Ctrl+3 gives 3, which activateSlot turns into index 2.
        switcher->activateSlot(key - Qt::Key_0);
        return true; // swallowed whether or not the slot exists
    }
    if (held == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Escape:
            catalog->setSearchText(QString());
            switcher->setSelectedIndex(0);
            return true;
        case Qt::Key_Up:
            // Wrapping needs the filtered count: Up from the first of five rows goes to the fifth.
            switcher->moveSelection(-1, int(catalog->filteredWindows().size()));
            return true;
        case Qt::Key_Down:
            switcher->moveSelection(1, int(catalog->filteredWindows().size()));
            return true;
        default:
            break;
        }
    }
    // Return and Enter act whatever modifiers are held, and pass through when nothing could be
    // activated.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return switcher->activateSelected();
    return false;
}
