#pragma once

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

// The X11 connection of the platform layer (included only by Platform/*.cpp). It is Qt's own when
// the program runs on the xcb platform, so events reach Qt's native event filters and Qt's time
// stamps apply; otherwise (headless commands) a connection of its own. Invalid without an X11
// display (Wayland, no DISPLAY). libxcb is thread-safe, so scans may use it from any thread.
class X11Connection {
  public:
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection &) = delete;
    X11Connection &operator=(const X11Connection &) = delete;

    bool isValid() const { return connection != nullptr; }
    // True when this is Qt's connection: only then do key events reach the program's filters.
    bool isQtConnection() const { return sharedWithQt; }
    xcb_connection_t *get() const { return connection; }
    xcb_window_t root() const { return rootWindow; }
    int screenNumber() const { return screen; }
    // EWMH atoms and requests; only valid when isValid().
    xcb_ewmh_connection_t *ewmh() { return &ewmhConnection; }
    xcb_atom_t atom(const char *name) const;
    // A time stamp for requests that want one: the server's current time on Qt's connection,
    // CurrentTime on a connection of our own (which never acts on user input).
    xcb_timestamp_t timestamp() const;
    // Adds `mask` to the events this client selects on `window`, keeping what was selected there
    // before (Qt's own selection, on Qt's connection).
    void selectMoreEvents(xcb_window_t window, uint32_t mask) const;

  private:
    xcb_connection_t *connection = nullptr;
    xcb_window_t rootWindow = XCB_NONE;
    int screen = 0;
    bool sharedWithQt = false;
    xcb_ewmh_connection_t ewmhConnection{};
};
