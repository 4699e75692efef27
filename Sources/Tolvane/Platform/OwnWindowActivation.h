#pragma once

#include "Platform/WindowServer.h"

#include <QString>
#include <QThreadPool>

#include <memory>

// Brings the program's own window forward through the session's window list. On Wayland a window
// may not take the focus by itself without a token from the user's own action, which a summon from
// another process (the hot key's `tolvane summon`, a second start) does not carry; where the
// compositor lists windows to Tolvane (wlroots, KWin) it is asked the way a task bar asks, for
// Tolvane's own window. Each request runs in the background: the list may first wait for the
// compositor's answer.
class OwnWindowActivation {
  public:
    // The own window is the one of `selfPID` where the list tells processes, else of `appId`.
    OwnWindowActivation(std::shared_ptr<WindowServer> server, qint64 selfPID, QString appId);
    // A request not yet started is dropped, one under way finished: nothing talks to the display
    // after this.
    ~OwnWindowActivation();

    void request();

  private:
    std::shared_ptr<WindowServer> m_server;
    qint64 m_selfPID;
    QString m_appId;
    QThreadPool m_thread;
};
