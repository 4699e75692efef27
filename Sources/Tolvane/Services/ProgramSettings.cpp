/*
 * Opens the program's INI settings file. When QSettings rejects the file, it hands out an
 * in-memory copy of the readable values instead, so the file is never rewritten. The text last
 * refused and its problem sentences are shared under one mutex, so each new malformed text is
 * logged once, however often it is opened. problems() compares the current file with that text,
 * and store() writes the chosen keys on a writer's thread through open().
 */
#include "ProgramSettings.h"

#include "Log.h"
#include "SupportFileWriter.h"

#include <QFile>
#include <QMutex>
#include <QStandardPaths>

namespace {
// QSettings parses a file once and says FormatError only then; later opens of the unchanged file
// come from its cache and say nothing. So the text it refused is remembered here, with its problems.
QMutex malformedLock;
// Null until a refused text is seen. It stays set after the file is mended, so open() compares
// each later text with it.
QByteArray malformed;
QStringList malformedProblems;

QByteArray currentText() {
    QFile file(ProgramSettings::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

namespace ProgramSettings {
QString filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvane/Tolvane.conf");
}

QStringList unparsableLines(const QByteArray &text) {
    QStringList problems;
    const QList<QByteArray> lines = text.split('\n');
    bool continued = false; // a value ending in a backslash goes on on the next line
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QByteArray line = lines.at(index).trimmed();
        const bool continues = line.endsWith('\\');
        // std::exchange records whether this line continues while testing whether the previous one
        // did, so a continuation line is never checked on its own.
        if (std::exchange(continued, continues) || line.isEmpty() || line.startsWith(';') ||
            line.startsWith('#'))
            continue;
        QString why;
        if (line.startsWith('[')) {
            if (!line.contains(']')) why = QStringLiteral("节名缺少 ]");
        } else if (!line.contains('=')) {
            why = QStringLiteral("没有 =");
        }
        if (!why.isEmpty())
            problems.append(
                QStringLiteral("Tolvane.conf 第 %1 行无法解析：%2，已忽略").arg(index + 1).arg(why));
    }
    return problems;
}

std::unique_ptr<QSettings> open() {
    auto settings = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    const QByteArray text = currentText();
    {
        QMutexLocker locker(&malformedLock);
        if (settings->status() == QSettings::FormatError) {
            // Only a text that differs from the one last refused is parsed and logged again, so
            // repeated opens of the same bad file log nothing new.
            if (text != malformed) {
                malformed = text;
                QStringList problems = unparsableLines(text);
                if (problems.isEmpty()) problems.append(QStringLiteral("Tolvane.conf 有无法解析的内容"));
                for (const QString &problem : problems)
                    qCWarning(lcTolvane).noquote() << problem + QStringLiteral("；修好之前不会写入这个文件");
                malformedProblems = problems;
            }
        } else if (malformed.isNull() || text != malformed) {
            return settings;
        }
    }
    auto inMemory = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    for (const QString &key : settings->allKeys())
        inMemory->setValue(key, settings->value(key));
    return inMemory;
}

QStringList problems() {
    const QByteArray text = currentText();
    // Called for its side effect: it refreshes the remembered refused text and its problems before
    // they are read below.
    open();
    QMutexLocker locker(&malformedLock);
    // A mended file differs from the refused text, so it yields no problems.
    return !malformed.isNull() && text == malformed ? malformedProblems : QStringList();
}

void store(SupportFileWriter &writer, const QVariantMap &values) {
    // Built from the path and the map's keys, which QVariantMap keeps sorted, so the same set of
    // keys always gives the same text.
    writer.write(filePath() + u'\n' + values.keys().join(u'\n'), [values] {
        // Opening inside the task reads the file as it is when the write runs. A refused file
        // yields the in-memory copy, so sync does not write to it.
        const auto settings = open();
        for (auto value = values.cbegin(); value != values.cend(); ++value) {
            if (value.value().isValid())
                settings->setValue(value.key(), value.value());
            else
                settings->remove(value.key());
        }
        settings->sync();
    });
}
} // namespace ProgramSettings
