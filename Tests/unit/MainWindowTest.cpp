#include "Views/MainWindow.h"
#include "FakeWorkspace.h"
#include "Platform/LinuxProcessLauncher.h"
#include "Views/ContentView.h"
#include "Views/WindowControlButton.h"
#include "Views/WindowEdgeGrip.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class MainWindowTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void framelessAtDefaultAndMinimumSize();
    void controlsZoomAndClose();
    void gripsLineTheEdges();

  private:
    QTemporaryDir m_home;
    FakeWorkspace m_workspace;
    LinuxProcessLauncher m_processes;
};

void MainWindowTest::initTestCase() {
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
}

void MainWindowTest::framelessAtDefaultAndMinimumSize() {
    MainWindow window(m_workspace, m_processes);
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.size(), QSize(1380, 860));
    QCOMPARE(window.minimumSize(), QSize(1100, 700));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The main view fills the window from its top edge.
    QCOMPARE(window.contentView()->geometry(), window.rect());
}

void MainWindowTest::controlsZoomAndClose() {
    auto *window = new MainWindow(m_workspace, m_processes);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto controls = window->findChildren<WindowControlButton *>();
    QCOMPARE(controls.size(), 3);
    QStringList names;
    for (WindowControlButton *control : controls) {
        names.append(control->accessibleName());
        QVERIFY(control->geometry().bottom() < ContentView::titleBandHeight);
        QVERIFY(control->geometry().left() >= WindowEdgeGrip::cornerSize);
    }
    QCOMPARE(names, QStringList({"关闭", "最小化", "缩放"}));
    QTest::mouseClick(controls[2], Qt::LeftButton);
    QTRY_VERIFY(window->isMaximized());
    QTest::mouseClick(controls[2], Qt::LeftButton);
    QTRY_VERIFY(!window->isMaximized());
    // Closing the one window ends the program (the application quits on its last window).
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    QPointer<MainWindow> alive(window);
    QTest::mouseClick(controls[0], Qt::LeftButton);
    QTRY_VERIFY(!alive);
}

void MainWindowTest::gripsLineTheEdges() {
    MainWindow window(m_workspace, m_processes);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto grips = window.findChildren<WindowEdgeGrip *>();
    QCOMPARE(grips.size(), 8);
    for (WindowEdgeGrip *grip : grips) {
        const QRect area = grip->geometry();
        if (grip->edges() & Qt::LeftEdge) QCOMPARE(area.left(), 0);
        if (grip->edges() & Qt::RightEdge) QCOMPARE(area.right(), window.width() - 1);
        if (grip->edges() & Qt::TopEdge) QCOMPARE(area.top(), 0);
        if (grip->edges() & Qt::BottomEdge) QCOMPARE(area.bottom(), window.height() - 1);
        QVERIFY(area.width() <= WindowEdgeGrip::thickness || area.height() <= WindowEdgeGrip::thickness ||
                area.size() == QSize(WindowEdgeGrip::cornerSize, WindowEdgeGrip::cornerSize));
    }
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
