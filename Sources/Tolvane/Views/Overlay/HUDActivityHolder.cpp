/*
 * Shows the overlay's commit feed, either folded as a capsule button or unfolded as a glass panel.
 * FoldCrossFade switches between the two and reports its progress as holderSizeChanging. setState
 * is the only way data comes in. It updates the capsule title, the header count and the fold, and
 * decides which of the rows, the skeleton or the empty text is visible. It then reuses row widgets
 * by commit id through syncRows and KeyedRows::settle, and relayout sizes everything from
 * maxListHeight. The capsule and the header's fold control only emit expandedChangeRequested, and
 * the expanded flag changes only through setState.
 */
#include "HUDActivityHolder.h"

#include "FoldCrossFade.h"
#include "HUDText.h"
#include "KeyedRows.h"
#include "Views/DarkFadeScroll.h"
#include "Views/FloatingCapsuleButton.h"
#include "Views/HalvexSkeletonBlock.h"
#include "Views/Tactical/TacticalActivityRow.h"
#include "Views/Tactical/TacticalGlassPanel.h"
#include "Views/Tactical/TacticalPanelHeader.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int rowInset = 8;
constexpr int feedBottom = 8;
constexpr qreal feedFadeStart = 0.92;
constexpr qreal feedSpeed = 22;
constexpr int skeletonEntries = 4;

// Four placeholder commits of three shimmering bars each.
QWidget *feedSkeleton(QWidget *parent) {
    // Each entry holds three bars 100, 220 and 160 wide; the first is 11 high and the other two
    // are 10 high.
    auto *box = new QWidget(parent);
    box->setAccessibleName(QStringLiteral("加载中"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(8);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (int i = 0; i < skeletonEntries; ++i) {
        auto *entry = new QVBoxLayout;
        entry->setContentsMargins(10, 10, 10, 10);
        entry->setSpacing(6);
        entry->addWidget(new HalvexSkeletonBlock(100, 11, 3), 0, Qt::AlignLeft);
        entry->addWidget(new HalvexSkeletonBlock(220, 10, 3), 0, Qt::AlignLeft);
        entry->addWidget(new HalvexSkeletonBlock(160, 10, 3), 0, Qt::AlignLeft);
        column->addLayout(entry);
    }
    return box;
}
} // namespace

HUDActivityHolder::HUDActivityHolder(QWidget *parent)
    : QWidget(parent), m_capsule(new FloatingCapsuleButton(
                           capsuleTitle(0), QStringLiteral("arrow.triangle.branch"), true,
                           [this] { Q_EMIT expandedChangeRequested(true); }, this)),
      m_panel(new TacticalGlassPanel(this)), m_header(new TacticalPanelHeader), m_body(new QWidget),
      m_scroll(new DarkFadeScroll(DarkFadeScroll::Axis::Vertical, feedFadeStart, false, feedSpeed, m_body)),
      m_rowsBox(new QWidget), m_rowsLayout(new QVBoxLayout(m_rowsBox)), m_skeleton(feedSkeleton(m_body)),
      m_empty(HUDText::emptyLabel(m_body)) {
    setAttribute(Qt::WA_NoSystemBackground);
    m_header->setTitle(QStringLiteral("实时动态"));
    m_header->setRadarPulse(true);
    connect(m_header, &TacticalPanelHeader::foldRequested, this,
            [this] { Q_EMIT expandedChangeRequested(false); });
    m_empty->setText(QStringLiteral("暂无提交记录"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_body, 1);
    // The panel takes the column's fixed width of 340.
    m_panel->setPanelWidth(width);
    m_panel->setContent(content);

    m_rowsLayout->setContentsMargins(rowInset, 0, rowInset, feedBottom);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_rowsBox->setAttribute(Qt::WA_NoSystemBackground);
    m_scroll->setContent(m_rowsBox);
    m_scroll->setAccessibleName(QStringLiteral("实时动态"));
    // The fold must be created after the capsule and the panel exist, and before setState below,
    // which calls m_fold->setExpanded.
    m_fold = new FoldCrossFade(this, m_capsule, m_panel);
    connect(m_fold, &FoldCrossFade::progressed, this, &HUDActivityHolder::holderSizeChanging);
    setState(m_state);
}

qreal HUDActivityHolder::feedHeight(qreal maxListHeight) {
    // Example: maxListHeight 500 gives 310, and any value below about 194 gives the floor of 120.
    return std::max(maxListHeight * 0.62, qreal(120));
}

QString HUDActivityHolder::capsuleTitle(int commits) {
    return QStringLiteral("Git 动态 (%1)").arg(commits);
}

QSize HUDActivityHolder::holderSize() const {
    // m_fold->holderSize receives the folded size first, which is the capsule's height across the
    // full width. It receives the unfolded size second, which is the feed plus the 36-point
    // header.
    return m_fold->holderSize(QSize(width, m_capsule->sizeHint().height()),
                              QSize(width, qRound(feedHeight(m_state.maxListHeight)) + chrome));
}

void HUDActivityHolder::setState(const State &state) {
    m_state = state;
    m_capsule->setTitle(capsuleTitle(int(state.activity.size())));
    m_fold->setExpanded(state.expanded);
    m_header->setCount(int(state.activity.size()));
    const bool empty = state.activity.isEmpty();
    m_scroll->setVisible(!empty);
    // With no commits, the skeleton shows while loading and the empty text shows once loading is
    // over; any commit shows only the scroll.
    m_skeleton->setVisible(empty && state.isLoading);
    m_empty->setVisible(empty && !state.isLoading);
    syncRows();
    relayout();
}

void HUDActivityHolder::syncRows() {
    QList<TacticalActivityRow *> order;
    QHash<QString, TacticalActivityRow *> kept;
    for (int i = 0; i < m_state.activity.size(); ++i) {
        const GitCommit &commit = m_state.activity[i];
        // take removes the row from m_rows, so any rows still left there after the loop belong to
        // commits that are no longer listed. Those go to KeyedRows::settle together with the new
        // map and order.
        TacticalActivityRow *row = m_rows.take(commit.id);
        if (!row) {
            row = new TacticalActivityRow(m_rowsBox);
            // The lambda reads row->commit() at click time, so a reused row reports its latest
            // commit.
            connect(row, &QAbstractButton::clicked, this,
                    [this, row] { Q_EMIT commitClicked(row->commit()); });
        }
        row->setCommit(commit);
        // The first and last flags are reset on every sync because a kept row can move to another
        // position.
        row->setFirst(i == 0);
        row->setLast(i == m_state.activity.size() - 1);
        kept.insert(commit.id, row);
        order.append(row);
    }
    KeyedRows::settle(m_rows, std::move(kept), m_order, order, m_rowsLayout);
}

void HUDActivityHolder::resizeEvent(QResizeEvent *) {
    relayout();
}

void HUDActivityHolder::relayout() {
    const QSize capsule = m_capsule->sizeHint();
    // The capsule is right-aligned: one 120 wide sits at x 220.
    m_capsule->setGeometry(QRect(QPoint(width - capsule.width(), 0), capsule));
    const int feed = qRound(feedHeight(m_state.maxListHeight));
    // Example: a feed of 310 gives a panel 346 tall, and the body and scroll get exactly the feed
    // height.
    m_panel->setGeometry(0, 0, width, feed + chrome);
    m_body->setFixedHeight(feed);
    m_scroll->setGeometry(0, 0, width, feed);
    // The skeleton and the empty text keep their natural heights at the top of the body.
    m_skeleton->setGeometry(0, 0, width, m_skeleton->sizeHint().height());
    m_empty->setGeometry(0, 0, width, m_empty->sizeHint().height());
}
