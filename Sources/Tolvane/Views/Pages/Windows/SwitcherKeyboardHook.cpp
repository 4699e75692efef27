#include "SwitcherKeyboardHook.h"

#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"

SwitcherKeyboardHook::SwitcherKeyboardHook(SwitcherController &switcher, WindowCatalog &catalog)
    : m_switcher(&switcher), m_catalog(&catalog) {}

bool SwitcherKeyboardHook::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!m_switcher || !m_catalog) return false;
    // Keypad and other flags that arrow and digit keys carry do not count as held modifiers.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier && key >= Qt::Key_1 && key <= Qt::Key_9) {
        m_switcher->activateSlot(key - Qt::Key_0);
        return true; // swallowed whether or not the slot exists
    }
    if (held == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Escape:
            // After a summon it puts the switcher away, as every switcher does.
            if (m_switcher->isShownAfterSummon()) m_switcher->dismiss();
            m_catalog->setSearchText(QString());
            m_switcher->setSelectedIndex(0);
            return true;
        case Qt::Key_Up:
            m_switcher->moveSelection(-1, int(m_catalog->filteredWindows().size()));
            return true;
        case Qt::Key_Down:
            m_switcher->moveSelection(1, int(m_catalog->filteredWindows().size()));
            return true;
        default:
            break;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return m_switcher->activateSelected();
    return false;
}
