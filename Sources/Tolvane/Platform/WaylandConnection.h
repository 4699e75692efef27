#pragma once

#include <QDeadlineTimer>
#include <QMutex>

#include <functional>
#include <memory>

struct wl_display;
struct wl_registry;
class QSocketNotifier;

// A Wayland connection of this program's own, beside Qt's, for the window-list protocols of a
// compositor. Every wait for the compositor has a time limit; a broken connection stays broken and
// answers nothing. The owner announces the globals it wants through the handler, creates its
// objects on display() and destroys them before this object goes. Whoever touches the connection
// holds `mutex`. Making one waits for nothing: KWin answers a new client's first request slowly
// (it looks up the client's grants), so the first wait falls to catchUp() on a scan's thread.
class WaylandConnection {
  public:
    using GlobalHandler =
        std::function<void(wl_registry *registry, uint32_t name, const char *interface, uint32_t version)>;

    // Connects to $WAYLAND_DISPLAY and asks for the globals, which reach `onGlobal` as they come;
    // without a display, isUsable() is false.
    explicit WaylandConnection(GlobalHandler onGlobal);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection &) = delete;
    WaylandConnection &operator=(const WaylandConnection &) = delete;

    wl_display *display() const { return m_display; }
    bool isUsable() const;
    // Everything the compositor sent before now is handled; false on timeout or a broken connection.
    bool roundTrip();
    // A round trip. The first that succeeds is three, the first with a longer limit: the globals,
    // what binding them brought (the windows an interface announces), then what those windows'
    // own objects tell.
    bool catchUp();
    // Whether a catchUp() has succeeded: until then the globals may not be known.
    bool hasCaughtUp() const { return m_caughtUp; }
    // Handles what has arrived without waiting.
    void readPending();
    // Reads news as it comes where an event loop runs, so the compositor never finds this client's
    // queue full while nobody asks. Call once the owner's listeners are in place.
    void watch();

    QMutex mutex;

  private:
    bool roundTrip(int limitMs);
    bool readOnce(QDeadlineTimer deadline);

    GlobalHandler m_onGlobal;
    wl_display *m_display = nullptr;
    wl_registry *m_registry = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_caughtUp = false;
};
