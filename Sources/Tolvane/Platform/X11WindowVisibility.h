#pragma once

#include "Platform/WindowVisibilitySource.h"

#include <QPointer>
#include <memory>

class QWindow;

// The visibility of one of the program's own windows: Qt's exposure and minimised state on every
// platform; on X11 also whether other windows cover all of it (VisibilityNotify; a compositing
// window manager draws windows off screen and never reports one as covered) and whether it sits
// on another desktop than the current one.
class X11WindowVisibility : public WindowVisibilitySource {
    Q_OBJECT
  public:
    // `window` must have its native window (shown or created).
    explicit X11WindowVisibility(QWindow *window, QObject *parent = nullptr);
    ~X11WindowVisibility() override;

    WindowVisibility visibility() const override { return m_visibility; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct Native;
    friend struct Native;
    void refresh();

    QPointer<QWindow> m_window;
    WindowVisibility m_visibility;
    std::unique_ptr<Native> m_native;
};
