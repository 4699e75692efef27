/*
 * A frameless top-level window that holds the main view, with its own close, minimise and zoom
 * buttons in the title band and eight edge grips for resizing. Dragging the background hands a
 * move to the window system, and each update request is counted by the motion gate. Minimise
 * either minimises or, where the session ignores minimising, hides; programComingForward shows a
 * hidden window again, and bringToFront also restores, raises and activates it.
 */
#include "MainWindow.h"

#include "Services/AppNotifications.h"
#include "Services/MotionGate.h"
#include "Services/StartupTrace.h"
#include "Services/SwitcherController.h"
#include "Theme/HalvexMetrics.h"
#include "Theme/HalvexTheme.h"
#include "Views/Shell/ContentView.h"
#include "Views/Shell/WindowControlButton.h"
#include "Views/Shell/WindowEdgeGrip.h"
#include "Views/Shell/WindowPlacement.h"

#include <QMouseEvent>
#include <QWindow>

namespace {
// Button x positions are controlsLeft + i × controlsPitch: 8, 28 and 48 for close, minimise and
// zoom.
constexpr int controlsLeft = 8;
constexpr int controlsPitch = 20;
} // namespace

MainWindow::MainWindow(const ShellContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_notifications(context.notifications),
      m_gate(context.motion), m_minimizeHides(context.session.ignoresMinimize()),
      m_content(new ContentView(context, this)) {
    setWindowTitle(QStringLiteral("Tolvane"));
    setAccessibleName(QStringLiteral("Tolvane"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, HalvexTheme::windowBackground());
    setPalette(palette);
    setAutoFillBackground(true);
    setMinimumSize(minimumContentSize);
    m_placement = new WindowPlacement(*this, defaultSize);

    using Kind = WindowControlButton::Kind;
    // The list order is the left-to-right order that resizeEvent places them in.
    for (Kind kind : {Kind::close, Kind::minimize, Kind::zoom}) {
        auto *control = new WindowControlButton(kind, this);
        m_controls.append(control);
        connect(control, &QAbstractButton::clicked, this, [this, kind] {
            // Close closes the window; zoom toggles between maximised and normal, so a second
            // click restores the earlier size.
            if (kind == Kind::close)
                close();
            else if (kind == Kind::minimize && m_minimizeHides)
                hide(); // sway and i3 keep a window they are asked to minimise; the next summon or start
                        // shows it
            else if (kind == Kind::minimize)
                showMinimized();
            else if (isMaximized())
                showNormal();
            else
                showMaximized();
        });
    }
    // Hidden (stepped aside, or "minimised" where that hides): the next summon or start shows it.
    connect(&m_notifications, &AppNotifications::programComingForward, this, [this] {
        // Only shows a hidden window; raising and activating are left to bringToFront.
        if (!isVisible()) show();
    });
    // Four sides and four corners, one grip each, placed again on every resize.
    for (Qt::Edges edges : {Qt::Edges(Qt::TopEdge), Qt::Edges(Qt::BottomEdge), Qt::Edges(Qt::LeftEdge),
                            Qt::Edges(Qt::RightEdge), Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
                            Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge})
        m_grips.append(new WindowEdgeGrip(edges, this));
}

void MainWindow::bringToFront() {
    // Emitted first so that a hidden window is shown by the handler in the constructor before the
    // raise.
    Q_EMIT m_notifications.programComingForward();
    // Clears only the minimised bit, so a window that was maximised comes back maximised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::summonSwitcher() {
    // Delegates to the switcher owned by the main view.
    m_content->switcher().summon();
}

void MainWindow::mousePressEvent(QMouseEvent *event) {
    // Presses no control took: dragging the background moves the window, as a title bar would.
    if (windowHandle() && m_move.press(*event)) return;
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event) {
    if (m_move.shouldStart(*event)) {
        // Once the drag passes m_move's start test the move is handed to the window system, which
        // follows the pointer from then on.
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event) {
    // Resets the drag state whether or not a move started.
    m_move.release();
    QWidget::mouseReleaseEvent(event);
}

bool MainWindow::event(QEvent *event) {
    // Each update request repaints (and composites) the window once.
    if (event->type() != QEvent::UpdateRequest) return QWidget::event(event);
    // Counted before the base class paints, one count per update request.
    m_gate.countPaint();
    const bool handled = QWidget::event(event);
    StartupTrace::mark("window painted");
    return handled;
}

void MainWindow::resizeEvent(QResizeEvent *) {
    m_content->setGeometry(rect());
    // Centres the buttons vertically in the title band.
    const int top = (HalvexMetrics::titleBandHeight - WindowControlButton::diameter) / 2;
    for (int i = 0; i < m_controls.size(); ++i) {
        m_controls[i]->move(controlsLeft + i * controlsPitch, top);
        // Raised so the controls stay above the content view, which fills the same area.
        m_controls[i]->raise();
    }
    // Each grip is placed again after every resize of the window.
    for (WindowEdgeGrip *grip : m_grips)
        grip->place();
}
