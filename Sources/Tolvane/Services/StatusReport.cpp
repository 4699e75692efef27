/*
 * Builds the status text one project at a time, in path order. Each shown project gets a bold path
 * line carrying its general reasons, then one indented line for each branch or repository prefix,
 * gathering that place's reasons. Painter adds colour as ANSI SGR sequences only when asked, and
 * silenced reasons are dimmed and marked. summary and exitStatus both rest on ProjectAttention's
 * count.
 */
#include "StatusReport.h"

#include "AttentionWords.h"
#include "ProjectAttention.h"

#include <algorithm>

namespace {
const QString indent = QStringLiteral("    ");
const QString separator = QStringLiteral(" · ");
const QString silencedMark = QStringLiteral("（不再提醒）");

struct Painter {
    bool colour;
    // Without colour, or for a state whose terminal colour is empty, the text passes through
    // unchanged. Otherwise it is wrapped and reset afterwards, so the colour does not bleed into
    // the next part.
    QString operator()(const QString &text, const QString &sgr) const {
        if (!colour || sgr.isEmpty()) return text;
        return QStringLiteral("\x1b[") + sgr + QLatin1Char('m') + text + QStringLiteral("\x1b[0m");
    }
};

QString reasonText(const AttentionReason &reason, const QString &words, const Painter &paint) {
    if (reason.silenced) return paint(words + silencedMark, QStringLiteral("2"));
    return paint(words, AttentionWords::of(reason.kind).terminal);
}
} // namespace

namespace StatusReport {
QString format(const QList<GitProject> &projects, const AttentionSilences &silences, bool all, bool colour,
               const QString &home) {
    QList<GitProject> sorted = projects;
    std::sort(sorted.begin(), sorted.end(), [&](const GitProject &a, const GitProject &b) {
        return a.pathBelowHome(home) < b.pathBelowHome(home);
    });
    const Painter paint{colour};
    QString text;
    for (const GitProject &project : std::as_const(sorted)) {
        const bool needed = ProjectAttention::needsAttention(project, silences);
        if (!needed && !all) continue;
        QStringList head;
        // The reasons about one branch, or one repository of several, share an indented line.
        QList<std::pair<QString, QStringList>> below;
        for (const AttentionReason &reason : ProjectAttention::reasons(project, silences)) {
            if (reason.silenced && !all) continue;
            const QString words = reasonText(reason, AttentionWords::phrase(reason), paint);
            // Reasons that name no branch and no repository belong to the project itself, so they
            // join its path line.
            if (reason.branch.isEmpty() && reason.repository.isEmpty()) {
                head << words;
                continue;
            }
            const QString prefix = AttentionWords::where(reason);
            // The first reason for a prefix opens a line and later reasons join it, so lines keep
            // the order in which their prefixes first appear. Two reasons on one branch and one on
            // another give two indented lines, the first with two parts joined by " · ".
            auto line = std::find_if(below.begin(), below.end(),
                                     [&](const auto &entry) { return entry.first == prefix; });
            if (line == below.end())
                below.append({prefix, {words}});
            else
                line->second.append(words);
        }
        // A project shown only because of `all` leads with its state's word, so a finished
        // project's line is never bare.
        if (!needed) {
            const AttentionWords::Row &state =
                AttentionWords::of(ProjectAttention::pointState(project, silences));
            head.prepend(paint(state.text, state.terminal));
        }
        text += paint(project.pathBelowHome(home), QStringLiteral("1"));
        if (!head.isEmpty()) text += QStringLiteral("  ") + head.join(separator);
        text += QLatin1Char('\n');
        for (const auto &[prefix, words] : std::as_const(below))
            text += indent + prefix + words.join(separator) + QLatin1Char('\n');
    }
    return text;
}

QString summary(const QList<GitProject> &projects, const AttentionSilences &silences) {
    const int count = ProjectAttention::countNeedingAttention(projects, silences);
    if (count == 0) return QStringLiteral("%1 个项目，没有待处理的").arg(projects.size());
    return QStringLiteral("%1 个项目，%2 个待处理").arg(projects.size()).arg(count);
}

int exitStatus(const QList<GitProject> &projects, const AttentionSilences &silences) {
    return ProjectAttention::countNeedingAttention(projects, silences) > 0 ? 1 : 0;
}
} // namespace StatusReport
