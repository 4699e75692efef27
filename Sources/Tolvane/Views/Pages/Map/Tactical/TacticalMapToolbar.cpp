/*
 * Lays out and paints the map toolbar as one row: two zoom buttons, four toggle chips, a fetch
 * button and a reset button, split into three groups by two slanted hairlines. Clicks on the child
 * buttons are forwarded as the toolbar's own signals. layoutControls walks the row from left to
 * right, placing the children and reporting where the hairlines go, and sizeHint repeats the same
 * arithmetic so the fixed width matches. Any change in a child's width goes through relayout. The
 * static back layer is cached and only redrawn when the width or the cache's size or ratio
 * changes.
 */
#include "TacticalMapToolbar.h"

#include "Theme/GlowPainter.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"
#include "Views/Pages/Map/Tactical/TacticalToggleChip.h"
#include "Views/Pages/Map/Tactical/TacticalToolbarButton.h"
#include "Views/Pages/Map/Tactical/TacticalZoomButton.h"

#include <QPainter>

using namespace TacticalHUD;

namespace {
constexpr qreal chamfer = 8;
constexpr qreal sidePadding = 11;
constexpr qreal spacing = 7;
constexpr qreal zoomSpacing = 3;
constexpr qreal hairlineSpace = 3;
const QString fetchTitle = QStringLiteral("获取");

// The toolbar's own corner marks: brighter than the panels' brackets, each with a glow.
void paintEndBrackets(QPainter &painter, const QRectF &frame) {
    using Corner = GlowPainter::Corner;
    struct Mark {
        Corner corner;
        qreal opacity;
        qreal glowOpacity;
    };
    // The top-left and bottom-right marks are brighter and glow more strongly than the other two
    // corners.
    constexpr std::array<Mark, 4> marks{{{Corner::TopLeft, 0.95, 0.55},
                                         {Corner::TopRight, 0.9, 0.45},
                                         {Corner::BottomLeft, 0.9, 0.45},
                                         {Corner::BottomRight, 0.95, 0.55}}};
    // Only the overlay's inset, length, thickness and pen are used here; each glow is painted
    // separately underneath its stroke.
    const CornerBracketOverlay brackets{iceCyan, 10, 1.15, 3.5};
    for (const Mark &mark : marks) {
        const QPainterPath path =
            GlowPainter::cornerBracket(frame, mark.corner, brackets.inset, brackets.len);
        // The glow is painted before the stroke so the bright line sits on top of it.
        GlowPainter::glow(painter, path, at(iceCyan, mark.glowOpacity), 3, brackets.thick);
        painter.strokePath(path, brackets.pen(mark.opacity));
    }
}
} // namespace

TacticalMapToolbar::TacticalMapToolbar(QWidget *parent)
    : QWidget(parent),
      m_zoomOut(new TacticalZoomButton(QStringLiteral("minus"), QStringLiteral("缩小"), this)),
      m_zoomIn(new TacticalZoomButton(QStringLiteral("plus"), QStringLiteral("放大"), this)),
      m_chips{new TacticalToggleChip(QStringLiteral("sun.max.fill"), this),
              new TacticalToggleChip(QStringLiteral("building.2.fill"), this),
              new TacticalToggleChip(QStringLiteral("point.3.connected.trianglepath.dotted"), this),
              new TacticalToggleChip(QStringLiteral("wind"), this)},
      m_fetch(new TacticalToolbarButton(QStringLiteral("arrow.down.to.line"), fetchTitle, this)),
      m_reset(new TacticalToolbarButton(QStringLiteral("viewfinder"), QStringLiteral("重置视角"), this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QString dark = QStringLiteral("暗色底图");
    const QString light = QStringLiteral("浅色底图");
    const QString buildings = QStringLiteral("3D 建筑");
    const QString arcs = QStringLiteral("飞线");
    const QString wind = QStringLiteral("风场");
    // Only the basemap and wind chips use different strings across the four slots; buildings and
    // arcs repeat one string.
    m_chips[0]->setTexts(dark, light, dark, light);
    m_chips[1]->setTexts(buildings, buildings, buildings, buildings);
    m_chips[2]->setTexts(arcs, arcs, arcs, arcs);
    m_chips[3]->setTexts(wind, wind, QStringLiteral("关闭 Open-Meteo 风场粒子"),
                         QStringLiteral("开启实时风场"));

    // Each zoom button asks for one step, −1 or +1; the toolbar itself changes no zoom.
    connect(m_zoomOut, &QAbstractButton::clicked, this, [this] { Q_EMIT zoomRequested(-1); });
    connect(m_zoomIn, &QAbstractButton::clicked, this, [this] { Q_EMIT zoomRequested(+1); });
    connect(m_chips[0], &QAbstractButton::clicked, this, &TacticalMapToolbar::darkBasemapToggled);
    connect(m_chips[1], &QAbstractButton::clicked, this, &TacticalMapToolbar::buildingsToggled);
    connect(m_chips[2], &QAbstractButton::clicked, this, &TacticalMapToolbar::arcsToggled);
    connect(m_chips[3], &QAbstractButton::clicked, this, &TacticalMapToolbar::windToggled);
    connect(m_reset, &QAbstractButton::clicked, this, &TacticalMapToolbar::resetRequested);
    connect(m_fetch, &QAbstractButton::clicked, this, &TacticalMapToolbar::fetchRequested);
    m_fetch->setToolTip(QStringLiteral("获取：从每个项目的上游远程取回新提交，只更新远程分支，不动工作区；"
                                       "同时最多 4 个，每个最多 30 秒，从不弹出密码提示"));
    // A switch's text, and so its width, follows its state.
    for (TacticalToggleChip *chip : m_chips)
        connect(chip, &QAbstractButton::toggled, this, &TacticalMapToolbar::relayout);
    // This only sets the size; the children get their positions from resizeEvent once this size
    // takes effect.
    setFixedSize(sizeHint());
}

void TacticalMapToolbar::setFetching(bool fetching) {
    // The button is enabled exactly when no fetch runs, so matching states mean nothing changed.
    // For example, calling with false while the button is enabled returns here; calling with true
    // while it is enabled goes on.
    if (m_fetch->isEnabled() != fetching) return;
    m_fetch->setEnabled(!fetching);
    m_fetch->setTitle(fetching ? QStringLiteral("获取中…") : fetchTitle);
    // The title switches between two strings of different widths, so the whole row has to be
    // resized and placed again.
    relayout();
}

void TacticalMapToolbar::setDarkBasemap(bool on) {
    m_chips[0]->setChecked(on);
}

void TacticalMapToolbar::setBuildingsOn(bool on) {
    m_chips[1]->setChecked(on);
}

void TacticalMapToolbar::setArcsOn(bool on) {
    m_chips[2]->setChecked(on);
}

void TacticalMapToolbar::setWindOn(bool on) {
    m_chips[3]->setChecked(on);
}

bool TacticalMapToolbar::darkBasemap() const {
    return m_chips[0]->isChecked();
}

bool TacticalMapToolbar::buildingsOn() const {
    return m_chips[1]->isChecked();
}

bool TacticalMapToolbar::arcsOn() const {
    return m_chips[2]->isChecked();
}

bool TacticalMapToolbar::windOn() const {
    return m_chips[3]->isChecked();
}

// With apply false nothing moves; only x advances, which lets paintEvent get the hairline
// positions. Each control is shifted left by its glowRoom and x advances by its width minus both
// glow margins, so neighbours overlap its glow. Controls are centred vertically in barHeight using
// integer division.
std::array<qreal, 2> TacticalMapToolbar::layoutControls(bool apply) {
    qreal x = sidePadding;
    auto place = [&](QWidget *control, int glowRoom) {
        const QSize size = control->sizeHint();
        if (apply)
            control->setGeometry(qRound(x) - glowRoom, (barHeight - size.height()) / 2, size.width(),
                                 size.height());
        x += size.width() - 2 * glowRoom;
    };
    place(m_zoomOut, 0);
    x += zoomSpacing;
    place(m_zoomIn, 0);
    x += spacing + hairlineSpace;
    // The half-pixel offset puts the 1-pixel bar in the middle of its pixel column.
    const qreal firstHairline = x + 0.5;
    x += 1 + hairlineSpace + spacing;
    for (TacticalToggleChip *chip : m_chips) {
        place(chip, TacticalToggleChip::glowRoom);
        x += spacing;
    }
    x += hairlineSpace;
    const qreal secondHairline = x + 0.5;
    x += 1 + hairlineSpace + spacing;
    place(m_fetch, 0);
    x += spacing;
    place(m_reset, 0);
    return {firstHairline, secondHairline};
}

// Totals the same eight spacings, four hairline spaces and two 1-pixel hairlines that
// layoutControls steps through. The "− spacing" and the later "+ spacing" account for the gaps
// around the chips and between fetch and reset, so the last control ends sidePadding from the
// right edge.
QSize TacticalMapToolbar::sizeHint() const {
    qreal width =
        2 * sidePadding + m_zoomOut->sizeHint().width() + zoomSpacing + m_zoomIn->sizeHint().width();
    for (const TacticalToggleChip *chip : m_chips)
        width += spacing + chip->sizeHint().width() - 2 * TacticalToggleChip::glowRoom;
    width += 2 * (2 * spacing + 2 * hairlineSpace + 1) - spacing + m_fetch->sizeHint().width() + spacing +
             m_reset->sizeHint().width();
    return {qCeil(width), barHeight};
}

void TacticalMapToolbar::relayout() {
    setFixedSize(sizeHint());
    layoutControls(true);
    update();
}

// The children are placed again on every resize, including the first one after the fixed size is
// set.
void TacticalMapToolbar::resizeEvent(QResizeEvent *event) {
    layoutControls(true);
    QWidget::resizeEvent(event);
}

// The hairline positions are recomputed without moving any child. The back layer is drawn into the
// cache only when the width key or the cache's own size or ratio check changes; otherwise the
// pixmap is just copied.
void TacticalMapToolbar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const std::array<qreal, 2> hairlines = layoutControls(false);
    painter.drawPixmap(0, 0, m_back.pixmap(this, quint64(width()), [&](QPainter &layer) {
        const QRectF frame = rect();
        TacticalDrawing::paintGlassBack(layer, frame, chamfer, Glow(at(iceCyan, 0.12), 14, QPointF(0, 3)));
        // The clip comes after the glass back, so the back's glow may extend outside the shape,
        // while the rim, brackets and hairlines stay inside the cut corners.
        layer.setClipPath(ChamferedRectangle{chamfer}.path(frame));
        TacticalDrawing::paintRim(layer, frame, chamfer);
        paintEndBrackets(layer, frame);
        // Clear stops at both ends make each hairline fade out at the top and bottom; it is
        // brightest a third of the way along.
        for (const qreal x : hairlines)
            TacticalDrawing::paintSlantedBar(
                layer, QPointF(x, frame.center().y()), QSizeF(1, 20), 14,
                {{0, clear}, {1.0 / 3, at(iceCyan, 0.7)}, {2.0 / 3, at(iceBlue, 0.35)}, {1, clear}},
                Glow(at(iceCyan, 0.35), 2));
    }));
}
