#pragma once

#include "AttentionReason.h"
#include "ProjectAttention.h"

#include <QString>

// The words and colours of every state, in one table shared by the project list, the dock, the
// map and its legend, the settings page and `tolvane status`. The colour is a token of the
// heads-up palette as "#rrggbb" (the map page takes it as it is, the widgets as a QColor); the
// terminal colour is the same token as an ANSI SGR code.
namespace AttentionWords {
struct Row {
    QString text;     // the state's name: "未推送", "已同步"
    QString tooltip;  // what it means, in a sentence
    QString colour;   // "#rrggbb"
    QString terminal; // "33"
    QString mark;     // the list row's compact mark: "↑", "±"; empty for the map's states
};

const Row &of(AttentionKind kind);
const Row &of(PointState state);
const Row &of(SyncRing ring);

// The reason in words without its branch or repository: "3 个提交未推送", "合并进行中（2 个冲突）".
QString phrase(const AttentionReason &reason);
// What the reason is about, before its words: "feature/x：", "仓 app · ", "仓 app · main：", or nothing.
QString where(const AttentionReason &reason);
// Both: "feature/x：3 个提交未推送", "仓 app · 2 个贮藏".
QString line(const AttentionReason &reason);
// The list row's compact marks for the reasons that count (silenced ones do not), one per mark in
// the kinds' order, with the number it sums where that says something: "±5" (changed and
// untracked files), "↑3" (commits to push), "↓2", "≡1", "!", "?".
struct Mark {
    QString text;
    QString colour;
    bool operator==(const Mark &) const = default;
};
QList<Mark> marks(const QList<AttentionReason> &reasons);
} // namespace AttentionWords
