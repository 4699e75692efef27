/*
 * Builds real git repositories inside the fixture's temporary folder by running /usr/bin/git with
 * a fixed author and committer and with the global and system config switched off, so results do
 * not depend on the machine. makeRepository creates a repository and fills it with empty commits,
 * commit pins both dates through the environment for one call, and makeClone builds a seed
 * repository, a bare copy of it and a clone of that copy.
 */
#include "GitFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// QVERIFY in a constructor only records the failure and returns early; the test keeps running with
// an unusable folder.
GitFixture::GitFixture() {
    QVERIFY(m_dir.isValid());
}

// The environment is copied from the process at each call, so dates set by commit() reach git. The
// -c option makes every new repository start on main whatever the host's config says.
// waitForFinished(-1) waits with no time limit; a non-zero exit only logs standard error, and
// standard output is returned either way.
QString GitFixture::git(const QString &dir, const QStringList &args) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *key : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
        environment.insert(QString::fromLatin1(key), QStringLiteral("Test Author"));
    for (const char *key : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
        environment.insert(QString::fromLatin1(key), QStringLiteral("author@example.invalid"));
    environment.insert(QStringLiteral("GIT_CONFIG_GLOBAL"), QStringLiteral("/dev/null"));
    environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral("/usr/bin/git"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("init.defaultBranch=main")} + args);
    process.waitForFinished(-1);
    if (process.exitCode() != 0) qWarning() << "git" << args << "failed:" << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void GitFixture::commit(const QString &dir, const QString &subject, qint64 unixTime) const {
    // Git reads "@<seconds> <zone>" as a raw Unix time. The variables are set before git() copies
    // the environment and removed afterwards so later git calls do not inherit the pinned date.
    const QString date = QStringLiteral("@%1 +0000").arg(unixTime);
    qputenv("GIT_AUTHOR_DATE", date.toUtf8());
    qputenv("GIT_COMMITTER_DATE", date.toUtf8());
    git(dir, {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"),
              QStringLiteral("-m"), subject});
    qunsetenv("GIT_AUTHOR_DATE");
    qunsetenv("GIT_COMMITTER_DATE");
}

QString GitFixture::makeRepository(const QString &relative, int commits, qint64 firstUnixTime) {
    const QString dir = path(relative);
    QDir().mkpath(dir);
    git(dir, {QStringLiteral("init"), QStringLiteral("-q")});
    // With commits = 3 and the default start, "commit 1" is dated 1700000000, "commit 2"
    // 1700000100 and "commit 3" 1700000200.
    for (int i = 0; i < commits; ++i)
        commit(dir, QStringLiteral("commit %1").arg(i + 1), firstUnixTime + 100 * i);
    return dir;
}

void GitFixture::writeFile(const QString &relative, const QByteArray &content) const {
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
}

QString GitFixture::writeScript(const QString &relative, const QString &body) const {
    writeFile(relative, QStringLiteral("#!/bin/sh\n").toUtf8() + body.toUtf8());
    // Only the owner gets read, write and execute; group and others get nothing.
    QFile::setPermissions(path(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path(relative);
}

QString GitFixture::makeClone(const QString &bareRelative, const QString &cloneRelative) {
    // The seed sits beside the bare repository under the name bareRelative + "-seed" and holds two
    // commits. Both clones run from the root with absolute paths, and the clone's parent folder is
    // created first.
    const QString seed = makeRepository(bareRelative + QStringLiteral("-seed"), 2);
    git(root(),
        {QStringLiteral("clone"), QStringLiteral("-q"), QStringLiteral("--bare"), seed, path(bareRelative)});
    const QString clone = path(cloneRelative);
    QDir().mkpath(QFileInfo(clone).absolutePath());
    git(root(), {QStringLiteral("clone"), QStringLiteral("-q"), path(bareRelative), clone});
    return clone;
}
