#pragma once

#include "AttentionKind.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

class SupportFileWriter;

// The reasons the user asked never to be reminded of again, per project and kind ("不再提醒": a
// scratch repository that is local only on purpose). Kept in Tolvane's settings, never in the
// user's repositories.
class AttentionSilences {
  public:
    static constexpr auto settingsKey = "attentionSilenced";
    using Entry = std::pair<QString, AttentionKind>; // project path, kind

    bool contains(const QString &projectPath, AttentionKind kind) const;
    void insert(const QString &projectPath, AttentionKind kind);
    void remove(const QString &projectPath, AttentionKind kind);
    bool isEmpty() const { return m_entries.isEmpty(); }
    // By path, then in the kinds' order.
    QList<Entry> entries() const;

    bool operator==(const AttentionSilences &) const = default;

    // "kind path" per entry; entries of kinds this version does not know are dropped.
    QStringList toStringList() const;
    static AttentionSilences fromStringList(const QStringList &list);
    // From and to the settings file; written on `writer`'s thread.
    static AttentionSilences load();
    void save(SupportFileWriter &writer) const;

  private:
    QSet<QString> m_entries; // "kind path"
};
