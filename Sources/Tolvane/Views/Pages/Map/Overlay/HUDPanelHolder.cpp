/*
 * Builds the frame both heads-up holders share. The capsule asks to unfold, and the header's fold
 * button asks to fold. The glass panel's content is a column with the header over the body. The
 * body holds a fading scroll of the rows box and an empty label. Fold requests only go out as
 * expandedChangeRequested; the cross-fade changes only when showSummary passes in a new state. The
 * cross-fade's progress is relayed as holderSizeChanging, so the owner can re-read holderSize on
 * each animation step.
 */
#include "HUDPanelHolder.h"

#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Kit/FloatingCapsuleButton.h"
#include "Views/Pages/Map/Overlay/FoldCrossFade.h"
#include "Views/Pages/Map/Overlay/HUDText.h"
#include "Views/Pages/Map/Tactical/TacticalGlassPanel.h"
#include "Views/Pages/Map/Tactical/TacticalPanelHeader.h"

#include <QLabel>
#include <QVBoxLayout>

// Members initialise in declaration order, so m_body must stay declared before m_scroll and
// m_empty, which are both built with it as parent.
HUDPanelHolder::HUDPanelHolder(const Look &look, QWidget *parent)
    : QWidget(parent), m_width(look.width),
      m_capsule(new FloatingCapsuleButton(
          QString(), look.capsuleIcon, true, [this] { Q_EMIT expandedChangeRequested(true); }, this)),
      m_panel(new TacticalGlassPanel(this)), m_header(new TacticalPanelHeader), m_column(nullptr),
      m_body(new QWidget), m_scroll(new DarkFadeScroll(DarkFadeScroll::Axis::Vertical, look.fadeStart,
                                                       look.autoScroll, look.scrollSpeed, m_body)),
      m_rowsBox(new QWidget), m_rowsLayout(new QVBoxLayout(m_rowsBox)), m_empty(HUDText::emptyLabel(m_body)),
      m_fold(new FoldCrossFade(this, m_capsule, m_panel)) {
    setAttribute(Qt::WA_NoSystemBackground);
    m_header->setTitle(look.title);
    m_header->setRadarPulse(look.radarPulse);
    connect(m_header, &TacticalPanelHeader::foldRequested, this,
            [this] { Q_EMIT expandedChangeRequested(false); });
    connect(m_fold, &FoldCrossFade::progressed, this, &HUDPanelHolder::holderSizeChanging);

    auto *content = new QWidget;
    // The header goes in at index 0 and the body at index 1 with stretch 1, which is why
    // insertUnderHeader inserts at index 1.
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_header);
    m_column->addWidget(m_body, 1);
    m_panel->setPanelWidth(look.width);
    m_panel->setContent(content);

    m_rowsBox->setAttribute(Qt::WA_NoSystemBackground);
    // The rows layout belongs to the rows box, so the rows a subclass adds land inside the
    // scrolling, fading area.
    m_scroll->setContent(m_rowsBox);
    m_scroll->setAccessibleName(look.title);
}

void HUDPanelHolder::insertUnderHeader(QWidget *widget) {
    // Each call lands directly under the header, above anything inserted earlier, and pushes the
    // body further down.
    m_column->insertWidget(1, widget);
}

void HUDPanelHolder::showSummary(const QString &capsuleTitle, int count, bool expanded) {
    m_capsule->setTitle(capsuleTitle);
    m_header->setCount(count);
    m_fold->setExpanded(expanded);
}

// The three cases never overlap: with rows, only the scroll shows; while empty and loading, only
// the placeholder shows; otherwise only the empty label shows.
void HUDPanelHolder::showBody(bool empty, bool isLoading, QWidget *placeholder) {
    m_scroll->setVisible(!empty);
    placeholder->setVisible(empty && isLoading);
    m_empty->setVisible(empty && !isLoading);
}

QSize HUDPanelHolder::holderSize(QSize folded, QSize unfolded) const {
    return m_fold->holderSize(folded, unfolded);
}

// The body is fixed at bodyHeight, so the column leaves exactly `chrome` for the header and any
// inserted widgets. For example, chrome 60 and bodyHeight 140 give a 280×200 panel.
void HUDPanelHolder::placeParts(int capsuleX, int chrome, int bodyHeight) {
    m_capsule->setGeometry(QRect(QPoint(capsuleX, 0), m_capsule->sizeHint()));
    m_panel->setGeometry(0, 0, m_width, bodyHeight + chrome);
    m_body->setFixedHeight(bodyHeight);
    m_scroll->setGeometry(0, 0, m_width, bodyHeight);
    m_empty->setGeometry(0, 0, m_width, m_empty->sizeHint().height());
}
