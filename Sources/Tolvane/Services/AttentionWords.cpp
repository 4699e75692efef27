/*
 * Supplies, for each attention kind, point state and sync ring, a Chinese label and description, a
 * colour, a numeric code string and, for kinds, a mark, and turns attention reasons into sentences
 * and compact badge marks. The three tables are static arrays indexed by the enum's integer value,
 * so their rows must keep the enums' declaration order. phrase builds one reason's sentence from
 * its counts and detail, where prefixes repository and branch, and line joins the two. marks drops
 * silenced reasons and folds the rest into one badge per distinct mark.
 */
#include "AttentionWords.h"

#include <algorithm>

namespace {
using Row = AttentionWords::Row;

// The heads-up palette's tokens.
const QString emerald = QStringLiteral("#34d399");
const QString amber = QStringLiteral("#f59e0b");
const QString rose = QStringLiteral("#f87171");
const QString pink = QStringLiteral("#f472b6");
const QString violet = QStringLiteral("#c084fc");
const QString sky = QStringLiteral("#38bdf8");
const QString indigo = QStringLiteral("#818cf8");
const QString grey = QStringLiteral("#94a3b8");
const QString slate = QStringLiteral("#64748b");

const Row &row(AttentionKind kind) {
    static const Row rows[] = {
        {QStringLiteral("状态未知"), QStringLiteral("Git 无法给出这个仓库的状态（出错或超时）"), grey,
         QStringLiteral("90"), QStringLiteral("?")},
        {QStringLiteral("操作未完成"),
         QStringLiteral("合并、变基、拣选、还原或二分查找做到一半，或有冲突的文件"), rose,
         QStringLiteral("31"), QStringLiteral("!")},
        {QStringLiteral("未提交"), QStringLiteral("已暂存或未暂存、还没有提交的改动"), amber,
         QStringLiteral("33"), QStringLiteral("±")},
        {QStringLiteral("未跟踪"), QStringLiteral("Git 还没有跟踪的新文件"), amber, QStringLiteral("33"),
         QStringLiteral("±")},
        {QStringLiteral("未推送"), QStringLiteral("分支上有还没推送到上游的提交"), pink, QStringLiteral("35"),
         QStringLiteral("↑")},
        {QStringLiteral("只在本机"), QStringLiteral("有提交不在任何远程上（或仓库根本没有远程）"), pink,
         QStringLiteral("35"), QStringLiteral("↑")},
        {QStringLiteral("无上游"), QStringLiteral("分支没有上游：它的提交可能只在本机"), pink,
         QStringLiteral("35"), QStringLiteral("↑")},
        {QStringLiteral("上游已删除"), QStringLiteral("分支的上游在远程已被删除"), pink, QStringLiteral("35"),
         QStringLiteral("↑")},
        {QStringLiteral("落后"), QStringLiteral("上游有本地还没拉取的提交（以最近一次获取为准）"), sky,
         QStringLiteral("36"), QStringLiteral("↓")},
        {QStringLiteral("贮藏"), QStringLiteral("git stash 里存着的改动"), indigo, QStringLiteral("34"),
         QStringLiteral("≡")},
        {QStringLiteral("获取失败"), QStringLiteral("最近一次获取上游失败：落后多少不得而知"), grey,
         QStringLiteral("90"), QStringLiteral("?")},
    };
    // Rows follow AttentionKind's order one to one, eleven for eleven; an added kind needs a row
    // at its position.
    return rows[int(kind)];
}
} // namespace

namespace AttentionWords {
const Row &of(AttentionKind kind) {
    return row(kind);
}

const Row &of(PointState state) {
    static const Row rows[] = {
        {QStringLiteral("已同步"), QStringLiteral("没有未完成的工作"), emerald, QStringLiteral("32"), {}},
        {QStringLiteral("未提交"),
         QStringLiteral("工作区有未提交或未跟踪的改动"),
         amber,
         QStringLiteral("33"),
         {}},
        {QStringLiteral("操作未完成"),
         QStringLiteral("合并、变基等操作做到一半，或有冲突"),
         rose,
         QStringLiteral("31"),
         {}},
        {QStringLiteral("别处未完成"),
         QStringLiteral("当前分支干净，但其他分支、贮藏或只在本机的提交还有未完成的工作"),
         indigo,
         QStringLiteral("34"),
         {}},
        {QStringLiteral("状态未知"), QStringLiteral("Git 无法给出状态"), grey, QStringLiteral("90"), {}},
        {QStringLiteral("无 Git"), QStringLiteral("该目录下没有 Git 仓库"), slate, QStringLiteral("90"), {}},
        {QStringLiteral("无提交"), QStringLiteral("仓库还没有任何提交"), slate, QStringLiteral("90"), {}},
    };
    // Indexed by PointState's integer value; the empty last field gives states no mark.
    return rows[int(state)];
}

const Row &of(SyncRing ring) {
    static const Row rows[] = {
        {QStringLiteral("已对齐"), QStringLiteral("当前分支与上游一致"), emerald, QStringLiteral("32"), {}},
        {QStringLiteral("待推送"), QStringLiteral("当前分支有提交要推送"), pink, QStringLiteral("35"), {}},
        {QStringLiteral("待拉取"), QStringLiteral("当前分支有提交要拉取"), sky, QStringLiteral("36"), {}},
        {QStringLiteral("已分叉"),
         QStringLiteral("当前分支既有提交要推送，也有提交要拉取"),
         violet,
         QStringLiteral("35"),
         {}},
    };
    // One row per SyncRing value, in declaration order.
    return rows[int(ring)];
}

QString phrase(const AttentionReason &reason) {
    // The lower-bound prefix is used only for the uncommitted and untracked counts.
    const QString atLeast = reason.atLeast ? QStringLiteral("至少 ") : QString();
    switch (reason.kind) {
    case AttentionKind::unknown:
        return QStringLiteral("Git 状态未知：") + reason.detail;
    case AttentionKind::operation: {
        // Index 0 is empty and stands for GitOperation::none, so each later name must sit at its
        // operation's integer value.
        static const QString names[] = {QString(),
                                        QStringLiteral("合并进行中"),
                                        QStringLiteral("变基进行中"),
                                        QStringLiteral("应用补丁进行中"),
                                        QStringLiteral("拣选进行中"),
                                        QStringLiteral("还原进行中"),
                                        QStringLiteral("二分查找进行中")};
        QStringList inside;
        if (!reason.detail.isEmpty()) inside << reason.detail;
        if (reason.extra > 0) inside << QStringLiteral("%1 个冲突").arg(reason.extra);
        // Without an operation the reason is conflicts alone: extra 3 gives "3 个文件冲突", and detail
        // is not shown.
        if (reason.operation == GitOperation::none) return QStringLiteral("%1 个文件冲突").arg(reason.extra);
        const QString name = names[int(reason.operation)];
        // With detail "main" and 2 conflicts, the name is followed by "（main，2 个冲突）"; with
        // neither, the bare name is returned.
        return inside.isEmpty()
                   ? name
                   : name + QStringLiteral("（") + inside.join(QStringLiteral("，")) + QStringLiteral("）");
    }
    case AttentionKind::uncommitted: {
        QStringList parts;
        if (reason.count > 0) parts << atLeast + QStringLiteral("%1 个已暂存").arg(reason.count);
        if (reason.extra > 0) parts << atLeast + QStringLiteral("%1 个未暂存").arg(reason.extra);
        // count 2 and extra 1 with atLeast give "至少 2 个已暂存、至少 1 个未暂存"; with both zero, a general
        // sentence.
        return parts.isEmpty() ? QStringLiteral("有未提交的改动") : parts.join(QStringLiteral("、"));
    }
    case AttentionKind::untracked:
        return atLeast + QStringLiteral("%1 个未跟踪文件").arg(reason.count);
    case AttentionKind::unpushed:
        return QStringLiteral("%1 个提交未推送").arg(reason.count);
    case AttentionKind::localOnly:
        // A zero count is the no-remote case.
        return reason.count > 0 ? QStringLiteral("%1 个提交不在任何远程上").arg(reason.count)
                                : QStringLiteral("无远程，提交只在本机");
    case AttentionKind::noUpstream:
        return QStringLiteral("无上游");
    case AttentionKind::upstreamGone:
        return reason.detail.isEmpty() ? QStringLiteral("上游已删除")
                                       : QStringLiteral("上游 %1 已删除").arg(reason.detail);
    case AttentionKind::behind:
        return QStringLiteral("落后 %1 个提交").arg(reason.count);
    case AttentionKind::stash:
        return QStringLiteral("%1 个贮藏").arg(reason.count);
    case AttentionKind::fetchFailed:
        return QStringLiteral("获取失败：") + reason.detail;
    }
    return {};
}

QString where(const AttentionReason &reason) {
    QString text;
    if (!reason.repository.isEmpty())
        text += QStringLiteral("仓 ") + reason.repository + QStringLiteral(" · ");
    if (!reason.branch.isEmpty()) text += reason.branch + QStringLiteral("：");
    return text;
}

QString line(const AttentionReason &reason) {
    return where(reason) + phrase(reason);
}

QList<Mark> marks(const QList<AttentionReason> &reasons) {
    struct Group {
        QString mark;
        QString colour;
        qint64 sum = 0;
        bool atLeast = false;
    };
    QList<Group> groups;
    QList<AttentionReason> ordered;
    // Silenced reasons leave no badge at all.
    for (const AttentionReason &reason : reasons)
        if (!reason.silenced) ordered.append(reason);
    // Stable sort by kind, so badges come in the kinds' order and reasons of one kind keep their
    // input order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const AttentionReason &a, const AttentionReason &b) {
        return int(a.kind) < int(b.kind);
    });
    for (const AttentionReason &reason : std::as_const(ordered)) {
        const Row &words = of(reason.kind);
        // Kinds sharing a mark share a group: uncommitted with untracked under ±, unpushed with
        // localOnly, noUpstream and upstreamGone under ↑, unknown with fetchFailed under ?.
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.mark == words.mark; });
        if (group == groups.end()) {
            groups.append({words.mark, words.colour});
            group = groups.end() - 1;
        }
        switch (reason.kind) {
        case AttentionKind::uncommitted:
            // Staged and unstaged files both count.
            group->sum += reason.count + reason.extra;
            group->atLeast = group->atLeast || reason.atLeast;
            break;
        case AttentionKind::untracked:
            group->sum += reason.count;
            group->atLeast = group->atLeast || reason.atLeast;
            break;
        case AttentionKind::unpushed:
        case AttentionKind::behind:
        case AttentionKind::stash:
            group->sum += reason.count;
            break;
        // The other kinds add no count, so localOnly or noUpstream alone give a bare ↑.
        default:
            break;
        }
    }
    QList<Mark> list;
    for (const Group &group : std::as_const(groups))
        list.append({group.sum > 0 ? group.mark + QString::number(group.sum) +
                                         (group.atLeast ? QStringLiteral("+") : QString())
                                   : group.mark,
                     group.colour});
    return list;
}
} // namespace AttentionWords
