#pragma once

#include "Services/SupportFileWriter.h"

#include <QObject>
#include <QString>

// "登录时启动": the XDG autostart entry $XDG_CONFIG_HOME/autostart/tolvane.desktop, which the
// desktop runs at login. The entry names the program that is running now. Writing and removing
// happen on the writer's thread; `changed` tells the outcome.
class LoginAutostart : public QObject {
    Q_OBJECT
  public:
    explicit LoginAutostart(QString executable, QObject *parent = nullptr);

    static QString entryPath();
    // An entry is there and not switched off (Hidden=true, as some settings programs leave it).
    static bool isEnabled();
    // The entry for `executable`, its path quoted the way desktop entries quote Exec.
    static QByteArray entryText(const QString &executable);

    void setEnabled(bool on);
    // Finishes the writes asked for so far.
    void waitForWrites() { m_writer.waitForWrites(); }

  Q_SIGNALS:
    // After a write or removal: whether an entry is now in place.
    void changed(bool enabled);

  private:
    QString m_executable;
    SupportFileWriter m_writer;
};
