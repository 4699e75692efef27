#pragma once

#include <QString>
#include <QTextDocument>

// A tooltip that shows `text` as written. Qt takes any tooltip that might be rich text as HTML,
// so text from outside (titles, names, paths, remotes) is escaped first; it still wraps.
inline QString plainToolTip(const QString &text) {
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
