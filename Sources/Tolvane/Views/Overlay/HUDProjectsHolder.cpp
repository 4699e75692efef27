/*
 * Shows the overlay's project list, folded as a capsule or unfolded as a glass panel with header,
 * filter chips and list, switched by FoldCrossFade. setState copies the whole State and updates
 * the capsule title, header count, chip filter and fold. It chooses between rows, skeleton and
 * empty text, then rebuilds the rows by project id through syncRows. Finally relayout sizes the
 * list from maxListHeight and the row count. Row clicks, hovers, chip changes and fold requests
 * leave only as signals. Selection, hover highlight, filter and fold state come back only through
 * setState.
 */
#include "HUDProjectsHolder.h"

#include "FoldCrossFade.h"
#include "HUDText.h"
#include "KeyedRows.h"
#include "Views/DarkFadeScroll.h"
#include "Views/FloatingCapsuleButton.h"
#include "Views/POIListSkeleton.h"
#include "Views/Tactical/POIFilterChipBar.h"
#include "Views/Tactical/TacticalGlassPanel.h"
#include "Views/Tactical/TacticalPOIRow.h"
#include "Views/Tactical/TacticalPanelHeader.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int rowSpacing = 2;
constexpr int rowInset = 6;
constexpr int listBottom = 8;
constexpr qreal listFadeStart = 0.92;
constexpr qreal listCreepSpeed = 24;
} // namespace

HUDProjectsHolder::HUDProjectsHolder(QWidget *parent)
    : QWidget(parent), m_capsule(new FloatingCapsuleButton(
                           capsuleTitle(0), QStringLiteral("mappin.and.ellipse"), true,
                           [this] { Q_EMIT expandedChangeRequested(true); }, this)),
      m_panel(new TacticalGlassPanel(this)), m_header(new TacticalPanelHeader), m_chips(new POIFilterChipBar),
      m_body(new QWidget), m_scroll(new DarkFadeScroll(DarkFadeScroll::Axis::Vertical, listFadeStart, true,
                                                       listCreepSpeed, m_body)),
      m_rowsBox(new QWidget), m_rowsLayout(new QVBoxLayout(m_rowsBox)),
      m_skeleton(new POIListSkeleton(loadingRows, m_body)), m_empty(HUDText::emptyLabel(m_body)) {
    setAttribute(Qt::WA_NoSystemBackground);
    m_header->setTitle(QStringLiteral("POI 基地落点"));
    m_header->setRadarPulse(false);
    connect(m_header, &TacticalPanelHeader::foldRequested, this,
            [this] { Q_EMIT expandedChangeRequested(false); });
    connect(m_chips, &POIFilterChipBar::filterChanged, this, &HUDProjectsHolder::filterChangeRequested);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    // Together the header and the chips fill chrome, the height added above the list.
    m_chips->setFixedHeight(chrome - TacticalPanelHeader::headerHeight);
    column->addWidget(m_chips);
    column->addWidget(m_body, 1);
    m_panel->setPanelWidth(width);
    m_panel->setContent(content);

    m_rowsLayout->setContentsMargins(rowInset, 0, rowInset, listBottom);
    m_rowsLayout->setSpacing(rowSpacing);
    m_rowsLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_rowsBox->setAttribute(Qt::WA_NoSystemBackground);
    m_scroll->setContent(m_rowsBox);
    m_scroll->setAccessibleName(QStringLiteral("POI 基地落点"));
    // The fold is created before setState below, which calls m_fold->setExpanded.
    m_fold = new FoldCrossFade(this, m_capsule, m_panel);
    connect(m_fold, &FoldCrossFade::progressed, this, &HUDProjectsHolder::holderSizeChanging);
    setState(m_state);
}

int HUDProjectsHolder::rowCount(int projects, bool isLoading) {
    // With no projects and no loading, one row is kept for the empty text. While loading, at least
    // loadingRows placeholders fit. Otherwise there is one row per project.
    return std::max(projects, isLoading ? loadingRows : 1);
}

qreal HUDProjectsHolder::listHeight(qreal maxListHeight, int rows) {
    // Takes the room left after chrome, at least 80, but never more than the rows' natural height
    // of rows × rowPitch + 8. Example: with 50 left over the result is 80, unless the rows'
    // natural height is only 60, in which case it is 60.
    return std::min(std::max(maxListHeight - chrome, qreal(80)), qreal(rows * rowPitch + listBottom));
}

QString HUDProjectsHolder::capsuleTitle(int projects) {
    return QStringLiteral("项目落点 (%1)").arg(projects);
}

QString HUDProjectsHolder::emptyText(POIListFilter filter) {
    // The all filter means no folders were found at all; any other filter means the filter matched
    // nothing.
    return filter == POIListFilter::all ? QStringLiteral("未发现文件夹") : QStringLiteral("无匹配筛选结果");
}

qreal HUDProjectsHolder::currentListHeight() const {
    return listHeight(m_state.maxListHeight, rowCount(int(m_state.projects.size()), m_state.isLoading));
}

QSize HUDProjectsHolder::holderSize() const {
    // When folded, this is the capsule's own size hint, not the column width as in the feed
    // holder. When unfolded, it is the list plus chrome.
    return m_fold->holderSize(m_capsule->sizeHint(), QSize(width, qRound(currentListHeight()) + chrome));
}

void HUDProjectsHolder::setState(const State &state) {
    m_state = state;
    m_capsule->setTitle(capsuleTitle(int(state.projects.size())));
    m_fold->setExpanded(state.expanded);
    m_header->setCount(int(state.projects.size()));
    m_chips->setFilter(state.filter);
    const bool empty = state.projects.isEmpty();
    m_scroll->setVisible(!empty);
    m_skeleton->setVisible(empty && state.isLoading);
    m_empty->setVisible(empty && !state.isLoading);
    // The text depends only on the filter, so it is set just when it is shown.
    if (empty && !state.isLoading) m_empty->setText(emptyText(state.filter));
    syncRows();
    relayout();
}

TacticalPOIRow *HUDProjectsHolder::makeRow() {
    auto *row = new TacticalPOIRow(m_rowsBox);
    connect(row, &QAbstractButton::clicked, this, [this, row] { Q_EMIT selectRequested(row->project()); });
    connect(row, &TacticalControl::pointerInsideChanged, this, [this, row](bool inside) {
        // Entering a row reports its project id, and leaving reports none.
        Q_EMIT hoverChanged(inside ? std::optional(row->project().id) : std::nullopt);
    });
    return row;
}

void HUDProjectsHolder::syncRows() {
    QList<TacticalPOIRow *> order;
    order.reserve(m_state.projects.size());
    QHash<QString, TacticalPOIRow *> kept;
    for (const GitProject &project : m_state.projects) {
        // take removes each kept row from m_rows, so the rows left there belong to projects no
        // longer listed. Those go to KeyedRows::settle with the new map and order.
        TacticalPOIRow *row = m_rows.take(project.id);
        if (!row) row = makeRow();
        row->setProject(project);
        // Selection and hover come from State ids, so an id that matches no project leaves every
        // row plain.
        row->setSelected(project.id == m_state.selectedID);
        row->setHovering(project.id == m_state.listHoverID);
        kept.insert(project.id, row);
        order.append(row);
    }
    KeyedRows::settle(m_rows, std::move(kept), m_order, order, m_rowsLayout);
}

void HUDProjectsHolder::resizeEvent(QResizeEvent *) {
    relayout();
}

void HUDProjectsHolder::relayout() {
    // The capsule sits at the top-left corner at its natural size.
    m_capsule->setGeometry(QRect(QPoint(0, 0), m_capsule->sizeHint()));
    const int list = qRound(currentListHeight());
    // The list height fixes the panel (list + chrome) as well as the body and the scroll.
    m_panel->setGeometry(0, 0, width, list + chrome);
    m_body->setFixedHeight(list);
    m_scroll->setGeometry(0, 0, width, list);
    // Six placeholder rows keep their natural height; the list's frame cuts off what does not fit.
    m_skeleton->setGeometry(0, 0, width, std::max(list, m_skeleton->sizeHint().height()));
    m_empty->setGeometry(0, 0, width, m_empty->sizeHint().height());
}
