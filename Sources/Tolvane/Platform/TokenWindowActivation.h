#pragma once

#include <QString>

class QWindow;
struct wl_event_queue;
struct xdg_activation_v1;
struct wl_registry;

// Brings a window forward with an activation token (xdg-activation): on Wayland a program may take
// the focus only with a token from the user's own action, which reaches Tolvane from the launcher
// or key binding that started a later `tolvane`/`tolvane summon`, or from the GlobalShortcuts
// portal with a key press. The token offered last is used once, at the next bringForward(). Speaks
// over Qt's own Wayland connection (the window's surface lives there) on a queue of its own, and
// never waits for the compositor: the interface is looked up when made and bound as the answer
// comes. Does nothing outside Qt's Wayland platform.
class TokenWindowActivation {
  public:
    TokenWindowActivation();
    ~TokenWindowActivation();
    TokenWindowActivation(const TokenWindowActivation &) = delete;
    TokenWindowActivation &operator=(const TokenWindowActivation &) = delete;

    void offerToken(const QString &token);
    // Asks the compositor to activate `window` with the offered token, if there is one; true when
    // the request went out.
    bool bringForward(QWindow *window);

  private:
    QString m_token;
    wl_event_queue *m_queue = nullptr;
    wl_registry *m_registry = nullptr;
    xdg_activation_v1 *m_activation = nullptr;
};
