#include <QApplication>
#include <QWidget>

// A plain Wayland client for the KWin session tests: one window titled by its first argument,
// app id "titled-window". foot, the wlroots tests' client, divides by the output's physical size,
// which a virtual KWin output lacks, and dies at start.
int main(int argc, char **argv) {
    QApplication::setDesktopFileName(QStringLiteral("titled-window"));
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(app.arguments().value(1));
    window.resize(640, 400);
    window.show();
    return app.exec();
}
