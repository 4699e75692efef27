/*
 * A heads-up panel holder for the live commit feed. The base HUDPanelHolder supplies the capsule,
 * body, empty label and rows layout, which this class fills from a State. setState updates the
 * capsule title and count, chooses among empty text, loading skeleton and rows, reuses row widgets
 * by commit id, then lays out again. The feed's height follows the state's maxListHeight.
 */
#include "HUDActivityHolder.h"

#include "Views/Kit/FloatingCapsuleButton.h"
#include "Views/Pages/Map/HalvexSkeletonBlock.h"
#include "Views/Pages/Map/Tactical/TacticalActivityRow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int rowInset = 8;
constexpr int feedBottom = 8;
constexpr qreal feedFadeStart = 0.92;
constexpr qreal feedSpeed = 22;
constexpr int skeletonEntries = 4;

// Four placeholder commits of three shimmering bars each.
QWidget *feedSkeleton(MotionGate &gate, QWidget *parent) {
    auto *box = new QWidget(parent);
    box->setAccessibleName(QStringLiteral("加载中"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(8);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Each placeholder is three bars, 100, 220 and 160 pixels wide.
    for (int i = 0; i < skeletonEntries; ++i) {
        auto *entry = new QVBoxLayout;
        entry->setContentsMargins(10, 10, 10, 10);
        entry->setSpacing(6);
        entry->addWidget(new HalvexSkeletonBlock(gate, 100, 11, 3), 0, Qt::AlignLeft);
        entry->addWidget(new HalvexSkeletonBlock(gate, 220, 10, 3), 0, Qt::AlignLeft);
        entry->addWidget(new HalvexSkeletonBlock(gate, 160, 10, 3), 0, Qt::AlignLeft);
        column->addLayout(entry);
    }
    return box;
}
} // namespace

HUDActivityHolder::HUDActivityHolder(MotionGate &gate, QWidget *parent)
    : HUDPanelHolder({width, QStringLiteral("实时动态"), QStringLiteral("arrow.triangle.branch"), true,
                      feedFadeStart, false, feedSpeed},
                     gate, parent),
      m_skeleton(feedSkeleton(gate, body())) {
    emptyLabel()->setText(QStringLiteral("暂无提交记录"));
    rowsLayout()->setContentsMargins(rowInset, 0, rowInset, feedBottom);
    rowsLayout()->setSpacing(0);
    rowsLayout()->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The default state is applied once, so the capsule title and body match from the start.
    setState(m_state);
}

qreal HUDActivityHolder::feedHeight(qreal maxListHeight) {
    // The feed takes 62% of the list room with a floor of 120: 400 gives 248, and 150 gives 120.
    return std::max(maxListHeight * 0.62, qreal(120));
}

QString HUDActivityHolder::capsuleTitle(int commits) {
    return QStringLiteral("Git 动态 (%1)").arg(commits);
}

QSize HUDActivityHolder::holderSize() const {
    // Folded is the capsule's height; unfolded is the feed height plus chrome. Both use the fixed
    // width.
    return HUDPanelHolder::holderSize(QSize(width, capsule()->sizeHint().height()),
                                      QSize(width, qRound(feedHeight(m_state.maxListHeight)) + chrome));
}

void HUDActivityHolder::setState(const State &state) {
    m_state = state;
    const int commits = int(state.activity.size());
    showSummary(capsuleTitle(commits), commits, state.expanded);
    showBody(state.activity.isEmpty(), state.isLoading, m_skeleton);
    syncRows();
    relayout();
}

void HUDActivityHolder::syncRows() {
    for (int i = 0; i < m_state.activity.size(); ++i) {
        const GitCommit &commit = m_state.activity[i];
        // take pulls out a row already made for this commit id, so a commit that stays in the feed
        // keeps its widget.
        TacticalActivityRow *row = m_rows.take(commit.id);
        if (!row) {
            row = new TacticalActivityRow(rowsBox());
            // The row's commit is read at click time, so a reused row emits the commit it
            // currently shows.
            connect(row, &QAbstractButton::clicked, this,
                    [this, row] { Q_EMIT commitClicked(row->commit()); });
        }
        row->setCommit(commit);
        // The first and last flags are set again on every pass, since positions shift as commits
        // arrive.
        row->setFirst(i == 0);
        row->setLast(i == m_state.activity.size() - 1);
        m_rows.append(commit.id, row);
    }
    // The rows, now in feed order, are handed to settleInto with the rows layout.
    m_rows.settleInto(rowsLayout());
}

void HUDActivityHolder::resizeEvent(QResizeEvent *) {
    relayout();
}

void HUDActivityHolder::relayout() {
    // The capsule is right-aligned: its x is the width minus its own width.
    placeParts(width - capsule()->sizeHint().width(), chrome, qRound(feedHeight(m_state.maxListHeight)));
    // The skeleton spans the holder's width at its natural height.
    m_skeleton->setGeometry(0, 0, width, m_skeleton->sizeHint().height());
}
