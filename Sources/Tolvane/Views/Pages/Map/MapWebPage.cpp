/*
 * Restricts the page to one address. It admits main-frame requests for the stored page URL,
 * ignoring any fragment, and, when no URL was given, the typed data: load of the fallback text;
 * any other request is refused.
 */
#include "MapWebPage.h"

#include "Services/Log.h"

MapWebPage::MapWebPage(const QUrl &pageUrl, QObject *parent) : QWebEnginePage(parent), m_pageUrl(pageUrl) {}

bool MapWebPage::isPageUrl(const QUrl &url) const {
    return !m_pageUrl.isEmpty() &&
           url.adjusted(QUrl::RemoveFragment) == m_pageUrl.adjusted(QUrl::RemoveFragment);
}

bool MapWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    if (isMainFrame && isPageUrl(url)) return true;
    // setHtml() of the fallback text arrives as a typed data: navigation.
    if (isMainFrame && m_pageUrl.isEmpty() && type == NavigationTypeTyped &&
        url.scheme() == QLatin1String("data"))
        return true;
    // Subframe requests always end here too; the logged address drops user info and query and is
    // cut to 200 characters.
    qCInfo(lcTolvane).noquote() << "map page: navigation refused to"
                                << url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).left(200);
    Q_EMIT navigationRefused(url);
    return false;
}
