/*
 * Answers accessibility questions over AT-SPI. The accessibility switch is read and written as a
 * property of org.a11y.Bus on the session bus. Window lists come from a separate accessibility bus
 * whose address that service hands out. windows() connects lazily through Private::bus(), lists
 * the registry's applications and maps each one's bus name to a process id. It then asks only the
 * matching applications for their top-level children, keeping those with a window role. Private
 * holds the connection, a pid cache and a per-service pause table behind one mutex, and every
 * D-Bus call blocks for at most callTimeoutMs.
 */
#include "AtSpiAccessibility.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QUuid>

namespace {
// Another program's accessibility tree may hang; a scan must never wait long for it, and an
// application that did not answer is left alone for a while, so every scan does not wait again.
constexpr int callTimeoutMs = 400;
constexpr int unresponsivePauseMs = 30 * 1000;

const auto busService = QStringLiteral("org.a11y.Bus");
const auto busPath = QStringLiteral("/org/a11y/bus");
const auto propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const auto accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

// AtspiRole values of top-level windows.
constexpr quint32 roleAlert = 2, roleDialog = 16, roleFrame = 23, roleWindow = 69;

// Addresses one accessible object: the bus name that owns it and its object path on that
// connection.
struct ObjectReference {
    QString service;
    QString path;
};

// `timedOut`, when given, tells whether the callee failed to answer within the time limit.
std::optional<QList<QVariant>> call(const QDBusConnection &bus, const QString &service, const QString &path,
                                    const QString &interface, const QString &method,
                                    const QList<QVariant> &arguments = {}, bool *timedOut = nullptr) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, callTimeoutMs);
    // Any reply other than a normal method return, whether an error or a timeout, yields nothing.
    // timedOut is set only for the two no-answer error names, so an object that answers with some
    // other error is never paused.
    if (timedOut)
        *timedOut = reply.type() == QDBusMessage::ErrorMessage &&
                    (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
                     reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"));
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    return reply.arguments();
}

std::optional<QVariant> property(const QDBusConnection &bus, const QString &service, const QString &path,
                                 const QString &interface, const QString &name) {
    const auto reply =
        call(bus, service, path, propertiesInterface, QStringLiteral("Get"), {interface, name});
    if (!reply || reply->isEmpty()) return std::nullopt;
    // The Get reply's single argument is a variant wrapping the value, so it is unwrapped before
    // returning.
    return reply->first().value<QDBusVariant>().variant();
}

QList<ObjectReference> children(const QDBusConnection &bus, const ObjectReference &parent,
                                bool *timedOut = nullptr) {
    const auto reply = call(bus, parent.service, parent.path, accessibleInterface,
                            QStringLiteral("GetChildren"), {}, timedOut);
    // GetChildren returns an array of (bus name, object path) structures. A reply that cannot be
    // read as a D-Bus argument gives an empty list, the same as a parent with no children.
    if (!reply || reply->isEmpty() || !reply->first().canConvert<QDBusArgument>()) return {};
    QList<ObjectReference> references;
    const QDBusArgument argument = reply->first().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString service;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> service >> path;
        argument.endStructure();
        references.append({service, path.path()});
    }
    argument.endArray();
    return references;
}

std::optional<QRectF> extents(const QDBusConnection &bus, const ObjectReference &object) {
    const auto reply = call(bus, object.service, object.path, QStringLiteral("org.a11y.atspi.Component"),
                            QStringLiteral("GetExtents"), {QVariant::fromValue(quint32(0))}); // screen
    if (!reply || reply->isEmpty() || !reply->first().canConvert<QDBusArgument>()) return std::nullopt;
    const QDBusArgument argument = reply->first().value<QDBusArgument>();
    qint32 x = 0, y = 0, width = 0, height = 0;
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    // Dividing by the application's device pixel ratio turns device pixels into logical ones: at a
    // ratio of 2, (200, 100, 800, 600) becomes (100, 50, 400, 300). Without a QGuiApplication the
    // values are kept as they are.
    const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return QRectF(x / ratio, y / ratio, width / ratio, height / ratio);
}
} // namespace

// State shared by all scans. Every member function takes the mutex before touching the connection
// or either hash.
struct AtSpiAccessibility::Private {
    QMutex mutex;
    std::optional<QDBusConnection> accessibilityBus; // connected lazily, once
    // Bus name to process id, as reported by the bus daemon; only successful answers are stored.
    QHash<QString, qint32> pidOfService;
    QHash<QString, QDeadlineTimer> unresponsiveUntil; // by service

    bool isPaused(const QString &service);
    void pause(const QString &service);

    std::optional<QDBusConnection> bus();
    qint32 pidOf(const QDBusConnection &bus, const QString &service);
    // Drops the remembered pids of applications that have left the registry.
    void forgetOtherThan(const QList<ObjectReference> &applications);
};

void AtSpiAccessibility::Private::forgetOtherThan(const QList<ObjectReference> &applications) {
    QSet<QString> current;
    for (const ObjectReference &application : applications)
        current.insert(application.service);
    QMutexLocker lock(&mutex);
    // A pause also ends here once its deadline has passed, so the table does not keep expired
    // entries for applications that are still registered.
    pidOfService.removeIf([&](const auto &entry) { return !current.contains(entry.key()); });
    unresponsiveUntil.removeIf(
        [&](const auto &entry) { return !current.contains(entry.key()) || entry.value().hasExpired(); });
}

bool AtSpiAccessibility::Private::isPaused(const QString &service) {
    QMutexLocker lock(&mutex);
    const auto until = unresponsiveUntil.constFind(service);
    return until != unresponsiveUntil.constEnd() && !until->hasExpired();
}

void AtSpiAccessibility::Private::pause(const QString &service) {
    QMutexLocker lock(&mutex);
    unresponsiveUntil.insert(service, QDeadlineTimer(unresponsivePauseMs));
}

std::optional<QDBusConnection> AtSpiAccessibility::Private::bus() {
    QMutexLocker lock(&mutex);
    // The lock stays held through GetAddress and the connect, so concurrent callers wait and only
    // one connection is made.
    if (accessibilityBus && accessibilityBus->isConnected()) return accessibilityBus;
    const auto address =
        call(QDBusConnection::sessionBus(), busService, busPath, busService, QStringLiteral("GetAddress"));
    if (!address || address->isEmpty()) return std::nullopt;
    // connectToBus hands back an existing connection when the name is already registered. A fresh
    // unique name makes a reconnect open a new connection instead of returning the dead one.
    const QString name = QStringLiteral("tolvane-a11y-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection connection = QDBusConnection::connectToBus(address->first().toString(), name);
    if (!connection.isConnected()) return std::nullopt;
    accessibilityBus = connection;
    // The cached pids were learned over the previous connection, so the cache starts empty with
    // the new one.
    pidOfService.clear();
    return accessibilityBus;
}

qint32 AtSpiAccessibility::Private::pidOf(const QDBusConnection &bus, const QString &service) {
    {
        QMutexLocker lock(&mutex);
        if (const auto known = pidOfService.constFind(service); known != pidOfService.constEnd())
            return *known;
    }
    // The lock is released during the bus call, so a slow bus daemon does not hold up other
    // members. Two callers may both ask for the same name, and the later insert overwrites the
    // earlier one.
    const auto reply =
        call(bus, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
             QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"), {service});
    if (!reply || reply->isEmpty()) return 0; // not remembered: the application may answer next time
    const qint32 pid = qint32(reply->first().toUInt());
    QMutexLocker lock(&mutex);
    pidOfService.insert(service, pid);
    return pid;
}

AtSpiAccessibility::AtSpiAccessibility() : d(std::make_unique<Private>()) {}

AtSpiAccessibility::~AtSpiAccessibility() {
    // The named connection stays registered with Qt until it is disconnected, so it is closed here
    // by the name bus() gave it.
    if (d->accessibilityBus) QDBusConnection::disconnectFromBus(d->accessibilityBus->name());
}

bool AtSpiAccessibility::isTrusted() {
    const auto enabled = property(QDBusConnection::sessionBus(), busService, busPath,
                                  QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"));
    return enabled && enabled->toBool();
}

bool AtSpiAccessibility::requestTrust() {
    // The reply of Set is ignored; the switch is read back so the result reflects what the bus now
    // holds.
    call(QDBusConnection::sessionBus(), busService, busPath, propertiesInterface, QStringLiteral("Set"),
         {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"),
          QVariant::fromValue(QDBusVariant(true))});
    return isTrusted();
}

std::optional<QList<AccessibleWindow>> AtSpiAccessibility::windows(qint32 pid) {
    const std::optional<QDBusConnection> bus = d->bus();
    if (!bus) return std::nullopt;
    const ObjectReference registry{QStringLiteral("org.a11y.atspi.Registry"),
                                   QStringLiteral("/org/a11y/atspi/accessible/root")};
    // The registry root's children are the applications on the accessibility bus, each reached
    // through its own bus name.
    const QList<ObjectReference> applications = children(*bus, registry);
    // Stale entries are dropped before the loop, so neither cache grows with applications that
    // have exited.
    d->forgetOtherThan(applications);
    bool found = false;
    QList<AccessibleWindow> windows;
    for (const ObjectReference &application : applications) {
        // Every application is resolved to a pid, and after the first scan each lookup comes from
        // the cache.
        if (d->pidOf(*bus, application.service) != pid) continue;
        found = true;
        // An application with this pid counts as found even while it is paused, so a paused
        // application yields an empty list rather than nothing.
        if (d->isPaused(application.service)) continue;
        bool timedOut = false;
        const QList<ObjectReference> topLevels = children(*bus, application, &timedOut);
        // A timed-out GetChildren leaves topLevels empty and makes scans skip this service for 30
        // s. The GetRole and Name calls below never pause it.
        if (timedOut) d->pause(application.service);
        for (const ObjectReference &window : topLevels) {
            const auto role =
                call(*bus, window.service, window.path, accessibleInterface, QStringLiteral("GetRole"));
            // A failed GetRole gives 0, which matches none of the four roles, so that child is
            // skipped.
            const quint32 roleValue = role && !role->isEmpty() ? role->first().toUInt() : 0;
            if (roleValue != roleFrame && roleValue != roleDialog && roleValue != roleAlert &&
                roleValue != roleWindow)
                continue;
            const auto name =
                property(*bus, window.service, window.path, accessibleInterface, QStringLiteral("Name"));
            // A missing name becomes an empty string. The extents stay empty when the object
            // cannot answer GetExtents.
            windows.append({name ? name->toString().trimmed() : QString(), extents(*bus, window)});
        }
    }
    // Returning nothing means no registered application belongs to the process, which callers can
    // tell apart from an application with no windows.
    if (!found) return std::nullopt;
    return windows;
}
