// A client whose accessibility tree never answers, for bench/stalls/run: it shows one ordinary
// window, registers itself as an application on the AT-SPI bus, and sleeps in every handler of its
// accessible objects, as a hung program would. Runs until killed.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {
const auto rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

class SleepingTree : public QDBusVirtualObject {
  public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override {
        std::fprintf(stderr, "hung client: %s.%s arrived, sleeping\n", qPrintable(message.interface()),
                     qPrintable(message.member()));
        for (;;)
            QThread::sleep(3600);
    }
};
} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_ACCESSIBILITY", "0"); // its own tree is the sleeping one below, not Qt's
    QGuiApplication app(argc, argv);
    QRasterWindow window;
    window.resize(480, 320);
    window.show();

    const QDBusMessage address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (address.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "hung client: no accessibility bus\n");
        return 1;
    }
    QDBusConnection bus =
        QDBusConnection::connectToBus(address.arguments().value(0).toString(), QStringLiteral("hung"));
    SleepingTree tree;
    bus.registerVirtualObject(rootPath, &tree, QDBusConnection::SubPath);
    // The registry lists applications that embed themselves in its root (what toolkits do).
    QDBusMessage embed =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), rootPath,
                                       QStringLiteral("org.a11y.atspi.Socket"), QStringLiteral("Embed"));
    QDBusArgument plug;
    plug.beginStructure();
    plug << bus.baseService() << QDBusObjectPath(rootPath);
    plug.endStructure();
    embed << QVariant::fromValue(plug);
    const QDBusMessage embedded = bus.call(embed, QDBus::Block, 5000);
    std::printf("%s %s\n", embedded.type() == QDBusMessage::ReplyMessage ? "registered" : "unregistered",
                qPrintable(bus.baseService()));
    std::fflush(stdout);
    return app.exec();
}
