// Qt main windows for the X11 tests: their accessible frames (AT-SPI) carry the title given as the
// first argument; the second, when given, is how many windows of that title and size to open
// (one by default). Runs until killed.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <memory>
#include <vector>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int count = std::max(1, app.arguments().value(2, QStringLiteral("1")).toInt());
    std::vector<std::unique_ptr<QMainWindow>> windows;
    for (int i = 0; i < count; ++i) {
        auto window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QLabel(QStringLiteral("accessible content")));
        window->setWindowTitle(app.arguments().value(1));
        window->resize(420, 260);
        window->show();
        windows.push_back(std::move(window));
    }
    return app.exec();
}
