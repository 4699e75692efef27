/*
 * Serves one catalog application entry: its query match against the name and the bundle
 * identifier, and its JSON form.
 */
#include "CatalogApp.h"

bool CatalogApp::matchesQuery(const QString &query) const {
    return name.toLower().contains(query) ||
           (bundleIdentifier && bundleIdentifier->toLower().contains(query));
}

QJsonObject CatalogApp::toJson() const {
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("url"), url.toString()},
                       {QStringLiteral("isRunning"), isRunning}};
    // Optional keys are left out instead of being written empty: there is no bundleIdentifier when
    // it is absent and no iconName when it is empty.
    if (bundleIdentifier) object.insert(QStringLiteral("bundleIdentifier"), *bundleIdentifier);
    if (!iconName.isEmpty()) object.insert(QStringLiteral("iconName"), iconName);
    return object;
}
