/*
 * Turns each State snapshot into the project panel. setState stores the snapshot and updates the
 * capsule and header counts and the chips. It picks rows, skeleton or empty text, reuses or makes
 * one row per project id, then re-places the parts. The height comes from listHeight over
 * rowCount, so the panel fits its rows within the room it is given, but never drops below 80. Row
 * clicks, row hovers and chip picks leave only as signals; what is shown changes only through
 * setState.
 */
#include "HUDProjectsHolder.h"

#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Kit/FloatingCapsuleButton.h"
#include "Views/Pages/Map/POIListSkeleton.h"
#include "Views/Pages/Map/Tactical/POIFilterChipBar.h"
#include "Views/Pages/Map/Tactical/TacticalPOIRow.h"
#include "Views/Pages/Map/Tactical/TacticalPanelHeader.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int rowSpacing = 2;
constexpr int rowInset = 6;
// This bottom margin of the rows layout is also added in listHeight, so the sized list has room
// for it below the last row.
constexpr int listBottom = 8;
constexpr qreal listFadeStart = 0.92;
constexpr qreal listCreepSpeed = 24;
} // namespace

// The skeleton is parented to the body so it overlays the scroll area. The closing setState
// applies the default State: no projects and not loading, so the empty text "未发现文件夹" shows.
HUDProjectsHolder::HUDProjectsHolder(MotionGate &gate, QWidget *parent)
    : HUDPanelHolder({width, QStringLiteral("POI 基地落点"), QStringLiteral("mappin.and.ellipse"), false,
                      listFadeStart, true, listCreepSpeed},
                     gate, parent),
      m_chips(new POIFilterChipBar), m_skeleton(new POIListSkeleton(gate, loadingRows, body())) {
    connect(m_chips, &POIFilterChipBar::filterChanged, this, &HUDProjectsHolder::filterChangeRequested);
    // The chips get what the 60 px chrome leaves after the header.
    m_chips->setFixedHeight(chrome - TacticalPanelHeader::headerHeight);
    insertUnderHeader(m_chips);
    rowsLayout()->setContentsMargins(rowInset, 0, rowInset, listBottom);
    rowsLayout()->setSpacing(rowSpacing);
    rowsLayout()->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setState(m_state);
}

int HUDProjectsHolder::rowCount(int projects, bool isLoading) {
    // Examples: 0 projects while loading gives 6; 0 when done gives 1, room for the empty text; 10
    // gives 10.
    return std::max(projects, isLoading ? loadingRows : 1);
}

qreal HUDProjectsHolder::listHeight(qreal maxListHeight, int rows) {
    // Example: maxListHeight 400 with 3 rows gives min(max(340, 80), 140) = 140. maxListHeight 100
    // with 10 rows gives min(80, 448) = 80, so the floor of 80 holds even past the given room.
    return std::min(std::max(maxListHeight - chrome, qreal(80)), qreal(rows * rowPitch + listBottom));
}

QString HUDProjectsHolder::capsuleTitle(int projects) {
    return QStringLiteral("项目落点 (%1)").arg(projects);
}

QString HUDProjectsHolder::emptyText(POIListFilter filter, bool searching) {
    // The search field's own hint says "无匹配基地" then; the list says the same.
    if (searching) return QStringLiteral("无匹配基地");
    return filter == POIListFilter::all ? QStringLiteral("未发现文件夹") : QStringLiteral("无匹配筛选结果");
}

qreal HUDProjectsHolder::currentListHeight() const {
    return listHeight(m_state.maxListHeight, rowCount(int(m_state.projects.size()), m_state.isLoading));
}

QSize HUDProjectsHolder::holderSize() const {
    return HUDPanelHolder::holderSize(capsule()->sizeHint(),
                                      QSize(width, qRound(currentListHeight()) + chrome));
}

void HUDProjectsHolder::setState(const State &state) {
    m_state = state;
    const int projects = int(state.projects.size());
    showSummary(capsuleTitle(projects), projects, state.expanded);
    m_chips->setFilter(state.filter);
    const bool empty = state.projects.isEmpty();
    showBody(empty, state.isLoading, m_skeleton);
    // The text is set only when the label is the part being shown.
    if (empty && !state.isLoading) emptyLabel()->setText(emptyText(state.filter, state.searching));
    syncRows();
    relayout();
    // A highlighted row (the keyboard's, or the pointer's) holds the creep, and the keyboard's is
    // brought into view; the pointer's is under the pointer, already seen.
    scroll()->setAutoScrollHeld(state.listHoverID.has_value());
    // The lookup is made only when a row is highlighted.
    if (TacticalPOIRow *row = state.listHoverID ? m_rows.value(*state.listHoverID) : nullptr;
        row && !row->isPointerInside()) {
        rowsLayout()->activate(); // rows just added have no place yet
        // The rect is padded by rowInset above and below, so the revealed row keeps a margin from
        // the fading edges.
        scroll()->reveal(row->geometry().adjusted(0, -rowInset, 0, rowInset));
    }
}

TacticalPOIRow *HUDProjectsHolder::makeRow() {
    auto *row = new TacticalPOIRow(rowsBox());
    // project() is read at click time, so a reused row reports the project it holds now.
    connect(row, &QAbstractButton::clicked, this, [this, row] { Q_EMIT selectRequested(row->project()); });
    connect(row, &TacticalControl::pointerInsideChanged, this, [this, row](bool inside) {
        // Entering a row reports its id; leaving reports nullopt.
        Q_EMIT hoverChanged(inside ? std::optional(row->project().id) : std::nullopt);
    });
    return row;
}

void HUDProjectsHolder::syncRows() {
    // The rows follow the order of m_state.projects. A row kept for the same id is reused, and a
    // new one is made otherwise.
    for (const GitProject &project : m_state.projects) {
        TacticalPOIRow *row = m_rows.take(project.id);
        if (!row) row = makeRow();
        row->setProject(project, m_state.silences);
        // With no selection or no hover, the comparison with nullopt is false, so no row is
        // marked.
        row->setSelected(project.id == m_state.selectedID);
        row->setHovering(project.id == m_state.listHoverID);
        m_rows.append(project.id, row);
    }
    m_rows.settleInto(rowsLayout());
}

void HUDProjectsHolder::resizeEvent(QResizeEvent *) {
    // The parts are placed by hand, so every resize must place them again.
    relayout();
}

void HUDProjectsHolder::relayout() {
    const int list = qRound(currentListHeight());
    // The capsule sits at x 0, the column's left edge.
    placeParts(0, chrome, list);
    // Six placeholder rows keep their natural height; the list's frame cuts off what does not fit.
    m_skeleton->setGeometry(0, 0, width, std::max(list, m_skeleton->sizeHint().height()));
}
