/*
 * Stores silenced reasons as "kind path" strings in one set and converts them to sorted pairs,
 * string lists and the settings file. The kind comes first because its name has no space, so the
 * first space splits the two even in a path that contains spaces.
 */
#include "AttentionSilences.h"

#include "ProgramSettings.h"

#include <algorithm>

namespace {
QString key(const QString &projectPath, AttentionKind kind) {
    return AttentionKinds::rawValue(kind) + QLatin1Char(' ') + projectPath;
}
} // namespace

bool AttentionSilences::contains(const QString &projectPath, AttentionKind kind) const {
    // The empty check skips building a key when nothing is silenced.
    return !m_entries.isEmpty() && m_entries.contains(key(projectPath, kind));
}

void AttentionSilences::insert(const QString &projectPath, AttentionKind kind) {
    m_entries.insert(key(projectPath, kind));
}

void AttentionSilences::remove(const QString &projectPath, AttentionKind kind) {
    m_entries.remove(key(projectPath, kind));
}

QList<AttentionSilences::Entry> AttentionSilences::entries() const {
    QList<Entry> list;
    for (const QString &entry : m_entries) {
        const qsizetype space = entry.indexOf(QLatin1Char(' '));
        if (const auto kind = AttentionKinds::fromRawValue(entry.left(space)))
            list.append({entry.mid(space + 1), *kind});
    }
    std::sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) {
        if (a.first != b.first) return a.first < b.first;
        return int(a.second) < int(b.second);
    });
    return list;
}

QStringList AttentionSilences::toStringList() const {
    QStringList list;
    // Built from entries(), so the list comes out in its sorted order.
    for (const auto &[path, kind] : entries())
        list.append(key(path, kind));
    return list;
}

AttentionSilences AttentionSilences::fromStringList(const QStringList &list) {
    AttentionSilences silences;
    for (const QString &entry : list) {
        const qsizetype space = entry.indexOf(QLatin1Char(' '));
        // Skips entries with no space, an empty kind or an empty path; "stash /work/a b" gives
        // kind stash and path "/work/a b".
        if (space <= 0 || space + 1 >= entry.size()) continue;
        if (const auto kind = AttentionKinds::fromRawValue(entry.left(space)))
            silences.insert(entry.mid(space + 1), *kind);
    }
    return silences;
}

AttentionSilences AttentionSilences::load() {
    return fromStringList(ProgramSettings::open()->value(QString::fromLatin1(settingsKey)).toStringList());
}

void AttentionSilences::save(SupportFileWriter &writer) const {
    // An empty set is written as an invalid QVariant rather than as an empty list.
    ProgramSettings::store(writer, {{QString::fromLatin1(settingsKey),
                                     m_entries.isEmpty() ? QVariant() : QVariant(toStringList())}});
}
