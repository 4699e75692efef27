// A Qt main window for the X11 tests: its accessible frame (AT-SPI) carries the title given as the
// first argument. Runs until killed.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("accessible content")));
    window.setWindowTitle(app.arguments().value(1));
    window.resize(420, 260);
    window.show();
    return app.exec();
}
