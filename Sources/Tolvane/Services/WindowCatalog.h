#pragma once

#include "Platform/AccessibilityProvider.h"
#include "Platform/WindowServer.h"
#include "Services/OpenWindowItem.h"
#include "Services/WindowFocusResult.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

// The ordinary on-screen windows of other programs, front-most first, with a usable title each,
// and bringing one of them to the front. Scans run on a background thread; every published value
// is read and written on the main thread.
class WindowCatalog : public QObject {
    Q_OBJECT
  public:
    struct ScanResult {
        QList<OpenWindowItem> items;
        bool sawNamed = false; // at least one window had a server title
    };

    // On the Linux desktop's window server and AT-SPI.
    explicit WindowCatalog(QObject *parent = nullptr);
    WindowCatalog(std::shared_ptr<WindowServer> server, std::shared_ptr<AccessibilityProvider> accessibility,
                  qint64 selfPID, QObject *parent = nullptr);
    ~WindowCatalog() override;

    const QList<OpenWindowItem> &windows() const { return windowList; }
    bool isLoading() const { return pendingVisibleReloads > 0; }
    const QString &searchText() const { return search; }
    void setSearchText(const QString &text);
    bool isAccessibilityTrusted() const { return accessibilityTrusted; }
    bool canReadCGWindowNames() const { return sawWindowNames; }
    bool isScreenCaptureTrusted() const { return screenCaptureTrusted; }
    const std::optional<QString> &lastFocusMessage() const { return focusMessage; }
    void clearLastFocusMessage();
    // `windows` narrowed by the trimmed, lower-cased search text, in list order.
    QList<OpenWindowItem> filteredWindows() const;

    // (Re)starts the refresh loop: one full reload, then a quiet one every 2.5 seconds.
    void start();
    // Ends the refresh loop.
    void stop();
    // One scan; unless quiet, isLoading is true while it runs. The future finishes once the result
    // is published (it is cancelled when the catalog goes away first).
    QFuture<void> reload(bool quiet);
    // Brings the item's window to the front and leaves a message for the page in lastFocusMessage.
    WindowFocusResult focus(const OpenWindowItem &item);
    // Asks for the grant, records the answer, then reloads.
    void requestAccessibilityTrust();
    void requestScreenCaptureTrust();
    static void openAccessibilitySettings();
    static void openScreenRecordingSettings();

    // The listing rules over the server's windows (front-most first); `selfPID`'s windows are left out.
    static ScanResult scanWindows(const std::optional<QList<ServerWindow>> &serverWindows, qint64 selfPID);
    // Gives untitled items the titles of their applications' accessible windows.
    static QList<OpenWindowItem> enrichTitlesWithAccessibility(QList<OpenWindowItem> items,
                                                               AccessibilityProvider &accessibility);

  Q_SIGNALS:
    void windowsChanged();
    void isLoadingChanged();
    void searchTextChanged();
    // After windowsChanged or searchTextChanged.
    void filteredWindowsChanged();
    void isAccessibilityTrustedChanged();
    void canReadCGWindowNamesChanged();
    void isScreenCaptureTrustedChanged();
    void lastFocusMessageChanged();

  private:
    struct ReloadOutcome {
        ScanResult scan;
        bool accessibilityTrusted = false;
        bool screenCaptureTrusted = false;
    };

    static ReloadOutcome runReload(const std::shared_ptr<WindowServer> &server,
                                   const std::shared_ptr<AccessibilityProvider> &accessibility,
                                   qint64 selfPID);
    void apply(const ReloadOutcome &outcome);
    void scheduleNextRefresh(quint64 loop);
    void refreshTrustFlags();
    void setAccessibilityTrusted(bool trusted);
    void setScreenCaptureTrusted(bool trusted);
    void setFocusMessage(const std::optional<QString> &message);
    bool raiseAXWindow(const OpenWindowItem &item);

    std::shared_ptr<WindowServer> server;
    std::shared_ptr<AccessibilityProvider> accessibility;
    qint64 selfPID = 0;

    QList<OpenWindowItem> windowList;
    int pendingVisibleReloads = 0;
    QString search;
    bool accessibilityTrusted = false;
    bool sawWindowNames = false;
    bool screenCaptureTrusted = false;
    std::optional<QString> focusMessage;

    QTimer refreshTimer;
    quint64 refreshLoop = 0; // bumped by start() and stop(): older loops end
};
