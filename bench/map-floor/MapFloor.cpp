// The floor of the map page's start-up: a bare QWebEngineView program, set up as Tolvane sets up
// its web engine (WebGL on software GL, no sandbox as root, shared GL contexts), that loads one page
// and prints the wall-clock time (ms since the epoch) at which the page posted halvexReady and the
// CPU time its process tree has used until then (ms), then quits. With the minimal MapLibre page beside it
// (floor.html: one background layer, the same MapLibre build as Tolvane's page) it is the engine's own
// start-up; with Tolvane's page it is the page's cost without the program around it. Given HOLD_SECONDS
// it stays that long after the page is ready, for its memory to be read. Usage: map-floor-bench
// PAGE.html [HOLD_SECONDS]
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <unistd.h>

namespace {
// User and system time of `pid` and every process below it, in clock ticks.
qint64 treeTicks(const QString &pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
    qint64 ticks = fields.value(12).toLongLong() + fields.value(13).toLongLong();
    for (const QString &task :
         QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid, task));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray &child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty()) ticks += treeTicks(QString::fromLatin1(child.trimmed()));
    }
    return ticks;
}
} // namespace

int main(int argc, char *argv[]) {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --ignore-gpu-blocklist";
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        flags += " --no-sandbox";
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: map-floor-bench PAGE.html\n";
        return 2;
    }
    const double hold = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 0;
    QWebEngineView view;
    // The page's ready message, as Tolvane's pages post it, turns into a title change.
    QWebEngineScript shim;
    shim.setInjectionPoint(QWebEngineScript::DocumentCreation);
    shim.setWorldId(QWebEngineScript::MainWorld);
    shim.setSourceCode(QStringLiteral(
        "window.webkit = { messageHandlers: new Proxy({}, { get: (_, name) => ({ postMessage() {"
        " if (name === 'halvexReady') document.title = 'halvex-ready'; } }) }) };"));
    view.page()->scripts().insert(shim);
    QObject::connect(&view, &QWebEngineView::titleChanged, &app, [&app, hold](const QString &title) {
        if (title != QLatin1String("halvex-ready")) return;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const qint64 cpuMs =
            treeTicks(QString::number(QCoreApplication::applicationPid())) * 1000 / sysconf(_SC_CLK_TCK);
        QTextStream(stdout) << now << ' ' << cpuMs << Qt::endl;
        QTimer::singleShot(int(hold * 1000), &app, &QCoreApplication::quit);
    });
    view.resize(1380, 860);
    view.show();
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    return app.exec();
}
