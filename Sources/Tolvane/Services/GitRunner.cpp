#include "GitProjectCatalog.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QReadWriteLock>
#include <QStringDecoder>

namespace {
QReadWriteLock executableLock;
QString gitExecutable = QStringLiteral("/usr/bin/git");

QString currentExecutable() {
    QReadLocker locker(&executableLock);
    return gitExecutable;
}

QProcessEnvironment gitEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A dashboard that polls must never take .git/index.lock and break the user's own commit.
    environment.insert(QStringLiteral("GIT_OPTIONAL_LOCKS"), QStringLiteral("0"));
    return environment;
}
} // namespace

void GitProjectCatalog::setGitExecutableForTesting(const QString &path) {
    QWriteLocker locker(&executableLock);
    gitExecutable = path;
}

QString GitProjectCatalog::git(const QString &root, const QStringList &args) {
    static const QProcessEnvironment environment = gitEnvironment();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(currentExecutable(), QStringList{QStringLiteral("-C"), root} + args, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return {};
    // QProcess keeps reading the pipe while it waits, so a large output cannot stall git.
    process.waitForFinished(-1);
    const QByteArray output = process.readAllStandardOutput();

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(output);
    if (decoder.hasError())
        return {};
    return text.trimmed();
}
