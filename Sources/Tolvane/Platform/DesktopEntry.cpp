/*
 * Strips one trailing ".desktop" from the id; any other id is returned unchanged.
 */
#include "DesktopEntry.h"

QString DesktopEntry::identifier() const {
    static const QString suffix = QStringLiteral(".desktop");
    return desktopId.endsWith(suffix) ? desktopId.chopped(suffix.size()) : desktopId;
}
