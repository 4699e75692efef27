#include "Log.h"

Q_LOGGING_CATEGORY(lcTolvane, "Tolvane")

void installLogFormat() {
    // Lines of the program's category carry "[Tolvane] "; uncategorised ones stay plain.
    qSetMessagePattern(QStringLiteral("%{if-category}[%{category}] %{endif}%{message}"));
}
