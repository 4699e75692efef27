/*
 * Creates the application, shows a bare window of 1380 by 860 points that cannot shrink below 1100
 * by 700, and runs the event loop until it ends.
 */
#include "TolvaneApp.h"

#include <QApplication>
#include <QWidget>

int TolvaneApp::run(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1380, 860);
    window.setMinimumSize(1100, 700);
    window.show();
    return app.exec();
}
