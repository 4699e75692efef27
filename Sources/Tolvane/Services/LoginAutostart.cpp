/*
 * Turns login start on or off by writing or removing the autostart entry for this program.
 * setEnabled builds the text on the calling thread, passes the file work to the writer, and
 * afterwards emits changed with what isEnabled reads back from disk.
 */
#include "LoginAutostart.h"

#include "Services/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {
// Exec's own quoting: a path with a reserved character goes in double quotes, where '"', '`', '$'
// and '\' take a backslash; then the entry's string escaping doubles every backslash. '%' is a
// field code unless doubled.
QString execField(QString path) {
    // Done before the reserved-character test, so a path whose only oddity is '%' stays unquoted,
    // as /opt/50%/app becomes /opt/50%%/app.
    path.replace(QLatin1Char('%'), QStringLiteral("%%"));
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`[]");
    if (std::none_of(path.cbegin(), path.cend(), [](QChar c) { return reserved.contains(c); })) return path;
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // The entry's string escaping on top of Exec's: a path a\b first becomes a\\b in the loop,
    // then a\\\\b here, so one backslash ends up as four.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool writeEntry(const QString &path, const QByteArray &text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // QSaveFile writes beside the target and renames on commit, so a failed or short write leaves
    // any old entry untouched.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}
} // namespace

LoginAutostart::LoginAutostart(QString executable, QObject *parent)
    : QObject(parent), m_executable(std::move(executable)), m_writer(this) {}

QString LoginAutostart::entryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/tolvane.desktop");
}

bool LoginAutostart::isEnabled() {
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly)) return false;
    while (!file.atEnd())
        if (file.readLine().trimmed() == "Hidden=true") return false;
    return true;
}

QByteArray LoginAutostart::entryText(const QString &executable) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tolvane\n"
                          "Comment=Dark heads-up dashboard of your projects, launcher and windows\n"
                          "Comment[zh_CN]=项目地图、启动器与窗口调度的暗色仪表盘\n"
                          "Exec=%1\n"
                          "Icon=tolvane\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execField(executable))
        .toUtf8();
}

void LoginAutostart::setEnabled(bool on) {
    const QString path = entryPath();
    const QByteArray text = on ? entryText(m_executable) : QByteArray();
    m_writer.write(path, [path, text, on] {
        // A removal counts as done when the file is already gone.
        const bool done = on ? writeEntry(path, text) : (QFile::remove(path) || !QFile::exists(path));
        if (!done)
            qCInfo(lcTolvane).noquote() << "autostart entry not" << (on ? "written:" : "removed:") << path;
    });
    // Reports the state read back from disk, not the requested one, so a failed write shows as no
    // change.
    m_writer.whenWritten([this] { Q_EMIT changed(isEnabled()); });
}
