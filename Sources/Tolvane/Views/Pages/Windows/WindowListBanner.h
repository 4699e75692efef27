#pragma once

#include "Services/SessionProfile.h"
#include "Views/Kit/PermissionBanner.h"

// Shown where no window list can be read, with the reason for this session and what to do: an
// X11 window manager without the EWMH client list, a compositor that did not answer, KWin that
// grants the list only to the installed program, GNOME that lists windows to no one. Where reading
// again could help, a "重新检测" button.
class WindowListBanner : public PermissionBanner {
    Q_OBJECT
  public:
    explicit WindowListBanner(const SessionProfile &session, QWidget *parent = nullptr);

  Q_SIGNALS:
    void onRecheck();
};
