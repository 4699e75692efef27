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
    QVERIFY(activations.wait());
    QCOMPARE(activations.size(), 1);
}

void SingleInstanceTest::laterStartPassesItsRequest_data() {
    QTest::addColumn<SingleInstance::Request>("request");
    QTest::addColumn<bool>("summons");
    QTest::newRow("plain start") << SingleInstance::Request::activate << false;
    QTest::newRow("tolvane summon") << SingleInstance::Request::summon << true;
}

void SingleInstanceTest::laterStartPassesItsRequest() {
    QFETCH(SingleInstance::Request, request);
    QFETCH(bool, summons);
    QTemporaryDir runtime;
    const QString path = runtime.filePath("tolvane.socket");
    SingleInstance first(path);
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    QSignalSpy summonses(&first, &SingleInstance::summonRequested);
    SingleInstance second(path);
    QCOMPARE(second.claim(request), SingleInstance::Role::secondary);
    QTRY_COMPARE(activations.size() + summonses.size(), 1);
    QCOMPARE(summonses.size(), summons ? 1 : 0);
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
    stranger.write("--summon\nactivate-all\n" + QByteArray(200, 'x'));
    QVERIFY(stranger.waitForBytesWritten());
    // The oversized request ends the connection; nothing was asked of the program.
    QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(activations.size() + summonses.size(), 0);
}

void SingleInstanceTest::staleSocketFileIsReplaced() {
    QTemporaryDir runtime;
    const QString path = runtime.filePath("tolvane.socket");
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance instance(path);
    QCOMPARE(instance.claim(), SingleInstance::Role::primary);
    SingleInstance later(path);
    QCOMPARE(later.claim(), SingleInstance::Role::secondary);
}

void SingleInstanceTest::unusableFolderStillRunsAsPrimary() {
    SingleInstance instance(QStringLiteral("/nonexistent-folder/for/tolvane.socket"));
    QCOMPARE(instance.claim(), SingleInstance::Role::primary);
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
