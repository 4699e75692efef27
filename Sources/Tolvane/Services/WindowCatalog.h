#pragma once

#include "Platform/AccessibilityProvider.h"
#include "Platform/WindowServer.h"
#include "Services/BackgroundRunner.h"
#include "Services/OpenWindowItem.h"
#include "Services/WindowFocusResult.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <optional>

// The ordinary on-screen windows of other programs, front-most first, with a usable title each,
// and bringing one of them to the front. Scans, accessibility calls and trust checks run on
// background threads; every published value is read and written on the main thread, and a result
// older than one already applied is dropped.
class WindowCatalog : public QObject {
    Q_OBJECT
  public:
    struct ScanResult {
        QList<OpenWindowItem> items;
        bool sawNamed = false; // at least one window had a server title
    };
    // How long the window manager may take to make a requested window active.
    static constexpr int activationLimitMs = 1500;

    // Over the session's window server and accessibility interface; `selfPID`'s windows are left out.
    WindowCatalog(std::shared_ptr<WindowServer> server, std::shared_ptr<AccessibilityProvider> accessibility,
                  qint64 selfPID, QObject *parent = nullptr);
    ~WindowCatalog() override;

    // Also leaves out the windows of any process running the program of that name (and those of
    // that Wayland app id): a separate command (`tolvane windows`) leaves out the dashboard's.
    void setOwnProgramName(const QString &name) { ownProgram = name; }

    const QList<OpenWindowItem> &windows() const { return windowList; }
    bool isLoading() const { return pendingVisibleReloads > 0; }
    const QString &searchText() const { return search; }
    void setSearchText(const QString &text);
    // False until the first answer, asked for at construction; see isAccessibilityTrustKnown.
    bool isAccessibilityTrusted() const { return accessibilityTrusted.value_or(false); }
    // Whether that answer has come: until then no page claims the grant is missing.
    bool isAccessibilityTrustKnown() const { return accessibilityTrusted.has_value(); }
    bool canReadCGWindowNames() const { return sawWindowNames; }
    bool isScreenCaptureTrusted() const { return screenCaptureTrusted; }
    // Whether a scan has been published yet (until then nothing is claimed unreadable).
    bool hasScanned() const { return appliedScan > 0; }
    // Where the windows come from, as the settings name it ("X11", "wlroots").
    QString backendName() const { return server->backendName(); }
    // Whether the accessibility grant adds anything here (see WindowServer::usesAccessibility).
    bool usesAccessibility() const { return server->usesAccessibility(); }
    const std::optional<QString> &lastFocusMessage() const { return focusMessage; }
    // Clears the message; a switch still waiting for the window manager ends without one.
    void clearLastFocusMessage();
    // `windows` narrowed by the trimmed, lower-cased search text, in list order.
    QList<OpenWindowItem> filteredWindows() const;

    // (Re)starts the refresh loop: one full reload, then a quiet one every 2.5 seconds.
    void start();
    // Ends the refresh loop.
    void stop();
    // One scan; unless quiet, isLoading is true while it runs. The future finishes once the result
    // is published, or dropped because a newer scan was published first (it is cancelled when the
    // catalog goes away first).
    QFuture<void> reload(bool quiet);
    // Asks the window manager to activate the item's window (exactly that one while it exists) and
    // leaves the outcome in lastFocusMessage once the window manager has acted, which the future
    // also carries. A newer focus() cancels the future of an older one still waiting.
    QFuture<WindowFocusResult> focus(const OpenWindowItem &item);
    // The window the window manager reports as active now (another program's, or this one's).
    std::optional<quint32> activeWindow() const { return server->activeWindow(); }
    // Whether the window of that number is one of this program's own (its process, or its app id
    // where the window server tells no processes).
    bool isOwnWindow(quint32 number) const;
    // Gives the focus back to a window known by its number, without any message.
    bool activateWindowNumber(quint32 number) { return server->activateWindow(number); }
    // Asks for the grant in the background, records the answer, then reloads.
    void requestAccessibilityTrust();
    void requestScreenCaptureTrust();
    static void openAccessibilitySettings();
    static void openScreenRecordingSettings();
    // Whether the desktop has a settings program to open those pages with.
    static bool canOpenAccessibilitySettings();
    static bool canOpenScreenRecordingSettings();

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
    struct PendingActivation;
    // A switch as asked of the window server.
    struct SwitchRequest {
        bool canListWindows = false;
        std::optional<quint32> window; // the window asked for; none when its process had gone
    };

    static ReloadOutcome runReload(const std::shared_ptr<WindowServer> &server,
                                   const std::shared_ptr<AccessibilityProvider> &accessibility,
                                   qint64 selfPID, const QString &ownProgram);
    void apply(quint64 request, const ReloadOutcome &outcome);
    void scheduleNextRefresh(quint64 loop);
    // Re-reads the accessibility grant in the background; `ask` asks for it first.
    QFuture<void> readAccessibilityTrust(bool ask);
    void applyAccessibilityTrust(quint64 request, bool trusted);
    void setScreenCaptureTrusted(bool trusted);
    void setFocusMessage(const std::optional<QString> &message);
    // Runs a step of a switch where the window server wants it (see switchesOffMainThread).
    template <typename Work, typename Deliver> void onSwitchThread(Work work, Deliver deliver);
    static SwitchRequest requestSwitch(WindowServer &server, const OpenWindowItem &item);
    void switchRequested(quint64 serial, const SwitchRequest &request);
    void checkActivation();
    void activationChecked(quint64 serial, const ActivationFacts &facts);
    void finishActivation(WindowFocusResult::Outcome outcome, const QString &reason = {});
    void endActivation();

    std::shared_ptr<WindowServer> server;
    std::shared_ptr<AccessibilityProvider> accessibility;
    qint64 selfPID = 0;
    QString ownProgram;
    QThreadPool scanThreads;
    BackgroundRunner background;
    // Switches queue on a thread of their own, never behind a scan.
    QThreadPool switchThread;
    BackgroundRunner switching;

    QList<OpenWindowItem> windowList;
    int pendingVisibleReloads = 0;
    QString search;
    std::optional<bool> accessibilityTrusted;
    bool sawWindowNames = false;
    bool screenCaptureTrusted = false;
    std::optional<QString> focusMessage;

    // Every background request takes the next number; results apply only over older ones.
    quint64 lastRequest = 0;
    quint64 appliedScan = 0;
    quint64 appliedTrust = 0;

    std::unique_ptr<PendingActivation> activation;
    quint64 lastActivation = 0;
    QTimer activationTimer;

    QTimer refreshTimer;
    quint64 refreshLoop = 0; // bumped by start() and stop(): older loops end
};
