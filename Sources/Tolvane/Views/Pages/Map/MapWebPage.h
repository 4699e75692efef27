#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The web page the map lives in. It goes to one address only, the map page file (or, without
// one, the fallback text): a dropped link, a script or a link click cannot take the web view
// elsewhere, so the message bridge and the project list never reach another page.
class MapWebPage : public QWebEnginePage {
    Q_OBJECT
  public:
    // `pageUrl` empty: only the fallback text (a data: address the program itself loads) may show.
    explicit MapWebPage(const QUrl &pageUrl, QObject *parent = nullptr);

    const QUrl &pageUrl() const { return m_pageUrl; }
    // Whether `url` is the map page itself (any fragment aside).
    bool isPageUrl(const QUrl &url) const;

  Q_SIGNALS:
    // A navigation away from the page was asked for and refused.
    void navigationRefused(const QUrl &url);

  protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

  private:
    QUrl m_pageUrl;
};
