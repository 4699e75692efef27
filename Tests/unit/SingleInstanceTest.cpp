/*
 * Tests SingleInstance, where the first object to claim a local socket path becomes primary and a
 * later one on the same path becomes secondary and hands its request to the primary. The primary
 * raises activationRequested or summonRequested, with the token taken from XDG_ACTIVATION_TOKEN as
 * the first argument. Other cases send raw bytes through a plain QLocalSocket, leave an ordinary
 * file where the socket belongs, and point at a folder that does not exist. Each case makes its
 * own QTemporaryDir, so socket paths never collide between tests.
 */
#include "App/SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void laterStartAsksTheFirstToComeForward();
    void laterStartPassesItsRequest_data();
    void laterStartPassesItsRequest();
    void unknownRequestsAreIgnored();
    void staleSocketFileIsReplaced();
    void unusableFolderStillRunsAsPrimary();
};

void SingleInstanceTest::laterStartAsksTheFirstToComeForward() {
    QTemporaryDir runtime;
    const QString path = runtime.filePath("tolvane.socket");
    SingleInstance first(path);
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    SingleInstance second(path);
    QCOMPARE(second.claim(), SingleInstance::Role::secondary);
    // The secondary's message is read by the primary's server on a later turn of the event loop,
    // so the spy has to wait rather than count at once.
    QVERIFY(activations.wait());
    QCOMPARE(activations.size(), 1);
}

// With the activation token the later start was given, where it is one.
void SingleInstanceTest::laterStartPassesItsRequest_data() {
    QTest::addColumn<SingleInstance::Request>("request");
    QTest::addColumn<QByteArray>("givenToken");
    QTest::addColumn<QString>("passedToken");
    QTest::addColumn<bool>("summons");
    const QByteArray uuid = "{3f2a9c1e-7b4d-4e8a-9c2f-0d1e2f3a4b5c}";
    // With no token given, the signal still fires and its argument is an empty string.
    QTest::newRow("plain start") << SingleInstance::Request::activate << QByteArray() << QString() << false;
    QTest::newRow("tolvane summon") << SingleInstance::Request::summon << QByteArray() << QString() << true;
    QTest::newRow("start with a token")
        << SingleInstance::Request::activate << uuid << QString::fromLatin1(uuid) << false;
    QTest::newRow("summon with a token")
        << SingleInstance::Request::summon << QByteArray("gnome-shell/Tolvane/1042-3-host_TIME98765")
        << QStringLiteral("gnome-shell/Tolvane/1042-3-host_TIME98765") << true;
    // The request still arrives, but a token with a space or a control byte is replaced by an
    // empty string rather than passed on.
    QTest::newRow("token with a space")
        << SingleInstance::Request::summon << QByteArray("a b") << QString() << true;
    QTest::newRow("token with a control byte")
        << SingleInstance::Request::summon << QByteArray("ab\x1b[2J") << QString() << true;
    // At 600 bytes the token is dropped to an empty string, yet the plain activation still reaches
    // the primary.
    QTest::newRow("oversized token") << SingleInstance::Request::activate << QByteArray(600, 'x') << QString()
                                     << false;
}

void SingleInstanceTest::laterStartPassesItsRequest() {
    QFETCH(SingleInstance::Request, request);
    QFETCH(QByteArray, givenToken);
    QFETCH(QString, passedToken);
    QFETCH(bool, summons);
    // The token reaches the secondary through the process-wide environment, so it is set or
    // cleared before the second claim and cleared again at the end, leaving no token for the next
    // row or test.
    if (givenToken.isEmpty())
        qunsetenv("XDG_ACTIVATION_TOKEN");
    else
        qputenv("XDG_ACTIVATION_TOKEN", givenToken);
    QTemporaryDir runtime;
    const QString path = runtime.filePath("tolvane.socket");
    SingleInstance first(path);
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    QSignalSpy summonses(&first, &SingleInstance::summonRequested);
    SingleInstance second(path);
    QCOMPARE(second.claim(request), SingleInstance::Role::secondary);
    // Counting both spies together lets a row fail if the primary raises the wrong signal or
    // raises both.
    QTRY_COMPARE(activations.size() + summonses.size(), 1);
    QCOMPARE(summonses.size(), summons ? 1 : 0);
    // Whichever signal fired carries the token as its first argument.
    const QList<QVariant> arguments = summons ? summonses.constFirst() : activations.constFirst();
    QCOMPARE(arguments.constFirst().toString(), passedToken);
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

void SingleInstanceTest::unknownRequestsAreIgnored() {
    QTemporaryDir runtime;
    const QString path = runtime.filePath("tolvane.socket");
    SingleInstance first(path);
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    QSignalSpy summonses(&first, &SingleInstance::summonRequested);
    QLocalSocket stranger;
    stranger.connectToServer(path);
    QVERIFY(stranger.waitForConnected());
    // None of these lines is a request the primary acts on, and the 1000 bytes at the end never
    // reach a newline.
    stranger.write("--summon\nactivate-all\nsummon a b\nsummon \x01\n" + QByteArray(1000, 'x'));
    QVERIFY(stranger.waitForBytesWritten());
    // The oversized request ends the connection; nothing was asked of the program.
    QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
    // This count is taken only after the disconnect, so every earlier line has already been read
    // and ignored.
    QCOMPARE(activations.size() + summonses.size(), 0);
}

void SingleInstanceTest::staleSocketFileIsReplaced() {
    QTemporaryDir runtime;
    const QString path = runtime.filePath("tolvane.socket");
    // An ordinary file already sits at the socket path, so nothing listens there; claim must still
    // become primary.
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance instance(path);
    QCOMPARE(instance.claim(), SingleInstance::Role::primary);
    // A second claim on the same path proves that a live server replaced the file.
    SingleInstance later(path);
    QCOMPARE(later.claim(), SingleInstance::Role::secondary);
}

void SingleInstanceTest::unusableFolderStillRunsAsPrimary() {
    // No server can listen in a folder that does not exist; claim still reports primary, so the
    // program keeps running.
    SingleInstance instance(QStringLiteral("/nonexistent-folder/for/tolvane.socket"));
    QCOMPARE(instance.claim(), SingleInstance::Role::primary);
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
