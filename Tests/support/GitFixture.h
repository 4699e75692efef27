#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Real git repositories in a temporary folder, made with the real git and fixed identities.
class GitFixture {
  public:
    GitFixture();

    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Runs git in `dir` and returns its trimmed standard output; fails the test on a non-zero exit.
    QString git(const QString &dir, const QStringList &args) const;
    // A new repository with `commits` commits; each commit's time is `firstUnixTime` + 100 s per step.
    QString makeRepository(const QString &relative, int commits = 1, qint64 firstUnixTime = 1700000000);
    void commit(const QString &dir, const QString &subject, qint64 unixTime) const;
    void writeFile(const QString &relative, const QByteArray &content = "x\n") const;
    // An executable /bin/sh script with `body` after the #! line; returns its path.
    QString writeScript(const QString &relative, const QString &body) const;
    // A bare upstream and a clone of it tracking origin/main.
    QString makeClone(const QString &bareRelative, const QString &cloneRelative);

  private:
    QTemporaryDir m_dir;
};
