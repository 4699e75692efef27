/*
 * Makes one process per config profile the primary. claim() tries the profile's local socket; if
 * something answers, it sends a one-line request and becomes secondary, and otherwise it listens
 * on that socket. The primary reads request lines from later starts and turns each one into
 * summonRequested or activationRequested, carrying any activation token from the starter's
 * environment.
 */
#include "SingleInstance.h"

#include "Services/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>

namespace {
const QByteArray activateRequest = "activate";
const QByteArray summonRequest = "summon";
// Tokens are short printable words (a UUID on KWin); anything else is not handed on.
constexpr qsizetype maximumTokenBytes = 512;
// A client that sends more than a request line is not one of ours.
constexpr qint64 maximumRequestBytes = maximumTokenBytes + 16;
constexpr int timeoutMs = 1500;

// Accepts 1 to 512 bytes of printable ASCII other than space, so a token can never add a word or a
// line to a request.
bool isToken(const QByteArray &token) {
    return !token.isEmpty() && token.size() <= maximumTokenBytes &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// "summon" or "summon <token>" (likewise "activate").
QByteArray requestLine(const QByteArray &request) {
    // With a valid token the line is, for example, "summon abc\n"; with no token or an invalid one
    // it is just "summon\n".
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    return (isToken(token) ? request + ' ' + token : request) + '\n';
}
} // namespace

SingleInstance::SingleInstance(const QString &socketPath, QObject *parent)
    : QObject(parent), m_socketPath(socketPath) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    const QString profile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Hashing the config location gives each profile its own socket name; 12 hex characters of the
    // SHA-1 are kept.
    const QByteArray hash =
        QCryptographicHash::hash(profile.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return runtime + QStringLiteral("/tolvane-") + QString::fromLatin1(hash) + QStringLiteral(".socket");
}

SingleInstance::Role SingleInstance::claim(Request request) {
    // Two starts at the same moment must not both become primary.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    // A lock older than 5 seconds counts as stale. If the lock is still not taken after the
    // timeout, claim only logs and start-up continues.
    lock.setStaleLockTime(5000);
    if (!lock.tryLock(timeoutMs)) qCInfo(lcTolvane) << "single-instance lock not taken; continuing";

    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    // The lock stays held until claim returns, covering both this connect attempt and the listen
    // below.
    if (socket.waitForConnected(timeoutMs)) {
        const bool summon = request == Request::summon;
        socket.write(requestLine(summon ? summonRequest : activateRequest));
        socket.waitForBytesWritten(timeoutMs);
        socket.disconnectFromServer();
        qCInfo(lcTolvane) << (summon ? "already running; asked it for the window switcher"
                                     : "already running; brought the open window forward");
        return Role::secondary;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Clears a socket file that nothing answered on a moment ago; otherwise listen would fail on
    // the existing path.
    QLocalServer::removeServer(m_socketPath);
    // A failed listen still leaves this process primary; later starts then find no server and
    // become primary too.
    if (!m_server->listen(m_socketPath)) {
        qCInfo(lcTolvane) << "cannot listen for later starts at" << m_socketPath << m_server->errorString();
        return Role::primary;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return Role::primary;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        // Each client deletes itself on disconnect, so no list of clients is kept.
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readRequests(client); });
    }
}

void SingleInstance::readRequests(QLocalSocket *client) {
    while (client->canReadLine()) {
        const QList<QByteArray> words = client->readLine(maximumRequestBytes).trimmed().split(' ');
        const QByteArray token = words.value(1);
        // Lines with more than two words or a malformed token are skipped; a bare request gives an
        // empty token.
        if (words.size() > 2 || (words.size() == 2 && !isToken(token))) continue;
        const QString activationToken = QString::fromLatin1(token);
        if (words.constFirst() == summonRequest) {
            qCInfo(lcTolvane) << "summon requested by another start";
            Q_EMIT summonRequested(activationToken);
        } else if (words.constFirst() == activateRequest) {
            Q_EMIT activationRequested(activationToken);
        }
    }
    // More unread bytes than this limit means an unfinished line longer than any request, so the
    // client is dropped.
    if (client->bytesAvailable() > maximumRequestBytes) client->abort();
}
