/*
 * Drives the frameless main window, built from a shared ShellFixture, through its default and
 * minimum size, its three window controls, its eight edge grips, the drag gesture that decides
 * when a press becomes a window move, placement kept in the program settings across restarts, and
 * a minimise path that depends on the desktop backend. initTestCase points HOME and the XDG
 * folders at one temporary directory before any window exists. Every later test shares that home,
 * so the placement tests see what windows built earlier in the same run wrote there.
 */
#include "Views/Shell/MainWindow.h"
#include "Services/AppNotifications.h"
#include "Services/ProgramSettings.h"
#include "ShellFixture.h"
#include "Theme/HalvexMetrics.h"
#include "Views/Shell/ContentView.h"
#include "Views/Shell/WindowControlButton.h"
#include "Views/Shell/WindowDragGesture.h"
#include "Views/Shell/WindowEdgeGrip.h"
#include "Views/Shell/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class MainWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void framelessAtDefaultAndMinimumSize();
    void controlsZoomAndClose();
    void gripsLineTheEdges();
    void onlyARealDragMovesTheWindow_data();
    void onlyARealDragMovesTheWindow();
    void placeAndSizeSurviveARestart();
    void aScreenThatIsGoneCentresTheWindow();
    void minimiseHidesWhereTheCompositorIgnoresIt_data();
    void minimiseHidesWhereTheCompositorIgnoresIt();

  private:
    // Lives as long as the test object, so the environment set from its path stays valid for every
    // test.
    QTemporaryDir m_home;
    // Shared by most tests; a test that needs a different session builds its own fixture so the
    // change cannot leak into the others.
    ShellFixture m_shell;
};

// Runs once before any test, so settings written by one test are still there for the next unless a
// test removes them.
void MainWindowTest::initTestCase() {
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
}

void MainWindowTest::framelessAtDefaultAndMinimumSize() {
    MainWindow window(m_shell.context());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.size(), QSize(1380, 860));
    QCOMPARE(window.minimumSize(), QSize(1100, 700));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The main view fills the window from its top edge.
    QCOMPARE(window.contentView()->geometry(), window.rect());
}

void MainWindowTest::controlsZoomAndClose() {
    // Built on the heap with WA_DeleteOnClose so the close control can destroy it; a stack window
    // here would be deleted twice.
    auto *window = new MainWindow(m_shell.context());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // findChildren lists children in the order they were added, so the name comparison below also
    // pins the left-to-right order: close, minimise, zoom.
    const auto controls = window->findChildren<WindowControlButton *>();
    QCOMPARE(controls.size(), 3);
    QStringList names;
    for (WindowControlButton *control : controls) {
        names.append(control->accessibleName());
        // Each control sits inside the title band and clear of the corner grip's width, so a press
        // on it cannot land on a resize corner.
        QVERIFY(control->geometry().bottom() < HalvexMetrics::titleBandHeight);
        QVERIFY(control->geometry().left() >= WindowEdgeGrip::cornerSize);
    }
    QCOMPARE(names, QStringList({"关闭", "最小化", "缩放"}));
    // The third control toggles maximised; QTRY polls because the window system applies the state
    // change later, not within the click.
    QTest::mouseClick(controls[2], Qt::LeftButton);
    QTRY_VERIFY(window->isMaximized());
    QTest::mouseClick(controls[2], Qt::LeftButton);
    QTRY_VERIFY(!window->isMaximized());
    // Closing the one window ends the program (the application quits on its last window).
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    // The QPointer becomes null once the window is deleted, which WA_DeleteOnClose does after the
    // first control closes it.
    QPointer<MainWindow> alive(window);
    QTest::mouseClick(controls[0], Qt::LeftButton);
    QTRY_VERIFY(!alive);
}

void MainWindowTest::gripsLineTheEdges() {
    MainWindow window(m_shell.context());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto grips = window.findChildren<WindowEdgeGrip *>();
    // Four edges and four corners.
    QCOMPARE(grips.size(), 8);
    for (WindowEdgeGrip *grip : grips) {
        const QRect area = grip->geometry();
        if (grip->edges() & Qt::LeftEdge) QCOMPARE(area.left(), 0);
        if (grip->edges() & Qt::RightEdge) QCOMPARE(area.right(), window.width() - 1);
        if (grip->edges() & Qt::TopEdge) QCOMPARE(area.top(), 0);
        if (grip->edges() & Qt::BottomEdge) QCOMPARE(area.bottom(), window.height() - 1);
        // Every grip is either a strip no thicker than thickness or a cornerSize square, so no
        // grip covers the window's interior.
        QVERIFY(area.width() <= WindowEdgeGrip::thickness || area.height() <= WindowEdgeGrip::thickness ||
                area.size() == QSize(WindowEdgeGrip::cornerSize, WindowEdgeGrip::cornerSize));
    }
}

// A press arms the move; only travel past the drag distance with the button held starts it, once.
// Steps: "press", "release", "move:N" (N points right, button held), "drift:N" (no button).
void MainWindowTest::onlyARealDragMovesTheWindow_data() {
    // Two pixels past and two short of the platform drag distance; with a distance of 10, far is
    // 12 and near is 8.
    const int far = QApplication::startDragDistance() + 2;
    const int near = QApplication::startDragDistance() - 2;
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("starts"); // shouldStart() after each move or drift
    QTest::newRow("a click") << QStringList{"press", "release"} << QList<bool>{};
    QTest::newRow("a zero-length click, then the pointer roams")
        << QStringList{"press", "release", QStringLiteral("drift:%1").arg(far)} << QList<bool>{false};
    QTest::newRow("a wobble") << QStringList{"press", QStringLiteral("move:%1").arg(near), "release"}
                              << QList<bool>{false};
    QTest::newRow("a drag, started once")
        << QStringList{"press", QStringLiteral("move:%1").arg(near), QStringLiteral("move:%1").arg(far),
                       QStringLiteral("move:%1").arg(far + 20)}
        << QList<bool>{false, true, false};
    QTest::newRow("a release that went elsewhere")
        << QStringList{"press", QStringLiteral("drift:%1").arg(near), QStringLiteral("move:%1").arg(far)}
        << QList<bool>{false, false};
}

void MainWindowTest::onlyARealDragMovesTheWindow() {
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, starts);
    WindowDragGesture gesture;
    const QPointF origin(100, 10);
    QList<bool> seen;
    for (const QString &step : steps) {
        // "press" and "release" have no colon, so the section is empty and dx is 0: they happen at
        // the origin.
        const qreal dx = step.section(u':', 1).toDouble();
        const QPointF at = origin + QPointF(dx, 0);
        if (step == QLatin1String("press")) {
            // The press must be accepted for the gesture to arm at all.
            QVERIFY(gesture.press(QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                              Qt::LeftButton, Qt::NoModifier)));
        } else if (step == QLatin1String("release")) {
            gesture.release();
        } else {
            const Qt::MouseButtons held = step.startsWith(u"move") ? Qt::LeftButton : Qt::NoButton;
            // The event's own button is NoButton as for any move; only the held-buttons state
            // tells a drag from a drift.
            seen.append(gesture.shouldStart(
                QMouseEvent(QEvent::MouseMove, at, at, Qt::NoButton, held, Qt::NoModifier)));
        }
    }
    QCOMPARE(seen, starts);
    QVERIFY(!gesture.isArmed()); // nothing is left pending
}

void MainWindowTest::placeAndSizeSurviveARestart() {
    // Starts from no saved placement, whatever earlier tests in this run left behind.
    QFile::remove(ProgramSettings::filePath());
    {
        MainWindow first(m_shell.context());
        QVERIFY(!first.placement()->restored()); // the first start: default size, centred
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(QRect(37, 41, 1200, 760));
        // The placement is written some time after the change, so the test polls the settings
        // rather than reading them at once.
        QTRY_VERIFY(ProgramSettings::open()->contains(QString::fromLatin1(WindowPlacement::geometryKey)));
        first.close();
    }
    MainWindow again(m_shell.context());
    QVERIFY(again.placement()->restored());
    QCOMPARE(again.geometry(), QRect(37, 41, 1200, 760));
    // Maximised is kept too.
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    again.showMaximized();
    QTRY_VERIFY(again.isMaximized());
    again.close();
    // Waits for the maximised state to be stored; without this the third window could read the
    // older, unmaximised placement.
    again.placement()->waitForWrites();
    MainWindow third(m_shell.context());
    third.show();
    // Maximising is applied as the window is shown, hence the poll.
    QTRY_VERIFY(third.isMaximized());
}

void MainWindowTest::aScreenThatIsGoneCentresTheWindow() {
    {
        MainWindow first(m_shell.context());
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // This geometry is saved on close, leaving a stored screen the next line overwrites.
        first.setGeometry(QRect(5, 6, 1150, 720));
        first.close();
    }
    // Names a screen that is not connected, so the saved position no longer points anywhere valid.
    ProgramSettings::open()->setValue(QString::fromLatin1(WindowPlacement::screenKey),
                                      QStringLiteral("HDMI-9"));
    MainWindow again(m_shell.context());
    // The size is still restored; only the position falls back to the centre of the primary
    // screen's available area.
    QCOMPARE(again.size(), QSize(1150, 720));
    QCOMPARE(again.pos(), WindowPlacement::centredTopLeft(
                              QSize(1150, 720), QGuiApplication::primaryScreen()->availableGeometry()));
    // Guards against the centred position happening to equal the saved one, which would make the
    // previous check prove nothing.
    QVERIFY(again.pos() != QPoint(5, 6));
}

void MainWindowTest::minimiseHidesWhereTheCompositorIgnoresIt_data() {
    // The backend is carried as an int and cast back to DesktopSession::Backend once fetched.
    QTest::addColumn<int>("backend");
    QTest::addColumn<bool>("hides");
    QTest::newRow("X11") << int(DesktopSession::Backend::x11) << false;
    QTest::newRow("wlroots") << int(DesktopSession::Backend::wlroots) << true;
}

// sway keeps a window it is asked to minimise on screen: the control hides it there, and the next
// summon or start shows it again.
void MainWindowTest::minimiseHidesWhereTheCompositorIgnoresIt() {
    QFETCH(int, backend);
    QFETCH(bool, hides);
    // A fixture of its own so setting the backend leaves the shared m_shell untouched.
    ShellFixture shell;
    shell.session.backend = DesktopSession::Backend(backend);
    MainWindow window(shell.context());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto controls = window.findChildren<WindowControlButton *>();
    // The second control is minimise.
    QTest::mouseClick(controls[1], Qt::LeftButton);
    if (hides) {
        // No poll here: on wlroots the window is expected hidden as soon as the click returns.
        QVERIFY(!window.isVisible());
        // The program being summoned again must show the hidden window.
        Q_EMIT shell.notifications.programComingForward();
        QVERIFY(window.isVisible());
    } else {
        // On X11 the window system minimises it, which arrives asynchronously.
        QTRY_VERIFY(window.isMinimized());
    }
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
