/*
 * Derives the titles and size label shown for another program's window from the fields the catalog
 * filled, and serialises and hashes the item.
 */
#include "OpenWindowItem.h"

#include <cmath>

QString OpenWindowItem::title() const {
    const QString server = cgTitle.trimmed();
    // A server title that is only whitespace counts as none, so the accessibility title takes
    // over.
    return server.isEmpty() ? axTitle.trimmed() : server;
}

QString OpenWindowItem::displayTitle() const {
    const QString shown = title();
    if (!shown.isEmpty()) return shown;
    if (!ownerName.isEmpty()) return ownerName;
    return QStringLiteral("未命名窗口");
}

bool OpenWindowItem::hasRealTitle() const {
    // True when either title has text after trimming; the owner-name fallback of displayTitle does
    // not count.
    return !cgTitle.trimmed().isEmpty() || !axTitle.trimmed().isEmpty();
}

QString OpenWindowItem::sizeLabel() const {
    // QRectF::isNull holds when width and height are both zero, whatever the position; a 1439.5 by
    // 899.4 frame gives 1440×899.
    if (bounds.isNull()) return {};
    // std::round rounds halves away from zero.
    return QStringLiteral("%1×%2")
        .arg(qint64(std::round(bounds.width())))
        .arg(qint64(std::round(bounds.height())));
}

QJsonObject OpenWindowItem::toJson() const {
    // The quint32 ids are widened to qint64 for QJsonValue, and unknown bounds become JSON null.
    return {{QLatin1String("id"), qint64(id)},
            {QLatin1String("windowNumber"), qint64(windowNumber)},
            {QLatin1String("ownerPID"), ownerPID},
            {QLatin1String("appId"), appId},
            {QLatin1String("ownerName"), ownerName},
            {QLatin1String("cgTitle"), cgTitle},
            {QLatin1String("axTitle"), axTitle},
            {QLatin1String("bounds"), bounds.isNull()
                                          ? QJsonValue()
                                          : QJsonObject{{QLatin1String("x"), bounds.x()},
                                                        {QLatin1String("y"), bounds.y()},
                                                        {QLatin1String("width"), bounds.width()},
                                                        {QLatin1String("height"), bounds.height()}}},
            {QLatin1String("iconName"), iconName},
            {QLatin1String("layer"), layer},
            {QLatin1String("isOnScreen"), isOnScreen},
            {QLatin1String("title"), title()},
            {QLatin1String("displayTitle"), displayTitle()},
            {QLatin1String("hasRealTitle"), hasRealTitle()},
            {QLatin1String("sizeLabel"), sizeLabel()}};
}

size_t qHash(const OpenWindowItem &item, size_t seed) {
    // Every field is hashed, the rectangle by its x, y, width and height.
    return qHashMulti(seed, item.id, item.windowNumber, item.ownerPID, item.appId, item.ownerName,
                      item.cgTitle, item.axTitle, item.bounds.x(), item.bounds.y(), item.bounds.width(),
                      item.bounds.height(), item.iconName, item.layer, item.isOnScreen);
}
