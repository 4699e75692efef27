#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Points HOME and the XDG folders at a fresh temporary folder for the life of the object:
// XDG_DATA_HOME, two system data folders in XDG_DATA_DIRS, XDG_CONFIG_HOME.
class XdgSandbox {
  public:
    XdgSandbox();
    ~XdgSandbox();
    XdgSandbox(const XdgSandbox &) = delete;
    XdgSandbox &operator=(const XdgSandbox &) = delete;

    QString root() const { return m_dir.path(); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data-home"); }
    // The system data folders, highest precedence first.
    QStringList dataDirs() const;
    QString configHome() const { return m_dir.path() + QStringLiteral("/config"); }

    // Writes `body` below `dataFolder`/applications at `relativePath` and returns its path.
    QString writeDesktopEntry(const QString &dataFolder, const QString &relativePath,
                              const QString &body) const;
    // A minimal application entry body.
    static QString applicationEntry(const QString &name, const QString &exec, const QString &extraLines = {});

  private:
    QTemporaryDir m_dir;
    QStringList m_savedNames;
    QList<QByteArray> m_savedValues;
    QList<bool> m_wasSet;
};
