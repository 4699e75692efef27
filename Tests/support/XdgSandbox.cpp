/*
 * Points HOME and the XDG variables at folders inside one temporary folder for the life of the
 * object, saving the previous values first and putting them back on destruction. Desktop entries
 * are then written into those folders so code under test finds them through the usual XDG lookup.
 */
#include "XdgSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Exactly these four variables are saved, overwritten and later restored.
const QStringList variables = {QStringLiteral("HOME"), QStringLiteral("XDG_DATA_HOME"),
                               QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("XDG_CONFIG_HOME")};
}

XdgSandbox::XdgSandbox() {
    for (const QString &name : variables) {
        m_savedNames.append(name);
        // Whether each variable was set is kept apart from its value, so a variable that was
        // absent can be removed again instead of being restored as an empty string.
        m_wasSet.append(qEnvironmentVariableIsSet(name.toLatin1().constData()));
        m_savedValues.append(qgetenv(name.toLatin1().constData()));
    }
    // The folders exist before the variables point at them, so code reading the variables finds
    // real directories.
    QDir().mkpath(m_dir.path() + QStringLiteral("/home"));
    QDir().mkpath(dataHome());
    QDir().mkpath(configHome());
    for (const QString &folder : dataDirs())
        QDir().mkpath(folder);
    qputenv("HOME", (m_dir.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", dataDirs().join(QLatin1Char(':')).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
}

// The saved entries are walked in the order they were saved; variables that were absent are unset,
// the rest get their old bytes back.
XdgSandbox::~XdgSandbox() {
    for (qsizetype index = 0; index < m_savedNames.size(); ++index) {
        const QByteArray name = m_savedNames.at(index).toLatin1();
        if (m_wasSet.at(index))
            qputenv(name.constData(), m_savedValues.at(index));
        else
            qunsetenv(name.constData());
    }
}

// Both folders are derived from the temporary root on each call, so the constructor and later
// callers see the same paths, data-1 first.
QStringList XdgSandbox::dataDirs() const {
    return {m_dir.path() + QStringLiteral("/data-1"), m_dir.path() + QStringLiteral("/data-2")};
}

QString XdgSandbox::writeDesktopEntry(const QString &dataFolder, const QString &relativePath,
                                      const QString &body) const {
    // Subfolders in relativePath are created as needed, and an existing file is overwritten. The
    // path is returned even when the file could not be opened.
    const QString path = dataFolder + QStringLiteral("/applications/") + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(body.toUtf8());
    return path;
}

QString XdgSandbox::applicationEntry(const QString &name, const QString &exec, const QString &extraLines) {
    // extraLines follows Exec unchanged, so each extra line needs its own trailing newline, as in
    // "StartupWMClass=XClock\n".
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n%3")
        .arg(name, exec, extraLines);
}
