#include "SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void laterStartAsksTheFirstToComeForward();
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
