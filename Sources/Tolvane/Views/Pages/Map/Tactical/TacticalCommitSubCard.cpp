/*
 * Paints a chamfered card that shows one commit's hash, its relative time and up to two wrapped
 * lines of its subject. While no commit is set, or skeleton mode is on, it shows three shimmering
 * placeholder bars instead. setCommit and setSkeleton both go through syncShimmer, which starts or
 * stops the loop animation and refreshes the accessible name. Each animation tick maps its
 * progress into m_shimmerPhase and repaints only the area below the header band. paintEvent draws
 * the background layer obtained through m_back, then the band text when the dirty region reaches
 * the band, then the bars or the subject.
 */
#include "TacticalCommitSubCard.h"

#include "Views/Kit/TacticalLoopAnimation.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QDateTime>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

using namespace TacticalHUD;

namespace {
// Handed to ChamferedRectangle, which caps the cut at a quarter of the shorter side, so on a
// 64-pixel-tall card the full 5 is used.
constexpr qreal chamfer = 5;
constexpr qreal bandHeight = 16;
// The hatch is centred in the band, so its top sits (16 - 13) / 2 = 1.5 px below the card's top.
constexpr qreal hatchHeight = 13;
constexpr qreal sidePadding = 8;
// The bars' stops lie at phase - 0.3 up to phase + 0.35. At -0.4 the last stop is -0.05, so the
// bright band starts wholly left of the bar; at 1.35 the first stop is 1.05, so it ends wholly
// right of it.
constexpr qreal shimmerStart = -0.4;
constexpr qreal shimmerEnd = 1.35;
// Two subject lines take 30 px, which fits the 33 px body of a card at its 64 px minimum height.
constexpr qreal subjectLineHeight = 15;
const QString diamond = QStringLiteral("◆");

// One placeholder bar: the share of the body width it takes and its height in pixels.
struct BarShape {
    qreal fraction;
    qreal height;
};
// Stacked with 5 px gaps, the three bars take 9 + 5 + 9 + 5 + 7 = 35 px of body height.
constexpr std::array<BarShape, 3> bars{{{0.92, 9}, {0.72, 9}, {0.48, 7}}};

// Each font is built on first use only and then shared by every card.
const QFont &diamondFont() {
    static const QFont font = TacticalDrawing::font(7, QFont::Bold);
    return font;
}
const QFont &labelFont() {
    static const QFont font = TacticalDrawing::font(9, QFont::DemiBold, true, 0.5);
    return font;
}
const QFont &timeFont() {
    static const QFont font = TacticalDrawing::font(9, QFont::Medium, true);
    return font;
}
const QFont &subjectFont() {
    static const QFont font = TacticalDrawing::font(11, QFont::Medium);
    return font;
}
} // namespace

TacticalCommitSubCard::TacticalCommitSubCard(QWidget *parent)
    : QWidget(parent), m_shimmer(new TacticalLoopAnimation(this, 1400)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(64);
    setMaximumHeight(72);
    // Progress is mapped linearly onto the phase range, e.g. 0.5 gives -0.4 + 1.75 * 0.5 = 0.475.
    // The update region starts below the band, so paintEvent skips the band text on these frames.
    connect(m_shimmer, &TacticalLoopAnimation::ticked, this, [this](qreal progress) {
        m_shimmerPhase = shimmerStart + (shimmerEnd - shimmerStart) * progress;
        update(rect().adjusted(0, int(bandHeight), 0, 0));
    });
    // A new card has no commit, so it begins as a placeholder with the shimmer wanted and the
    // placeholder accessible name set.
    syncShimmer();
}

void TacticalCommitSubCard::setCommit(const std::optional<GitCommit> &commit) {
    // Setting an equal commit again returns early, with no resync and no repaint.
    if (m_commit == commit) return;
    m_commit = commit;
    syncShimmer();
    update();
}

void TacticalCommitSubCard::setSkeleton(bool skeleton) {
    if (m_skeleton == skeleton) return;
    m_skeleton = skeleton;
    syncShimmer();
    update();
}

void TacticalCommitSubCard::syncShimmer() {
    // A card with a commit shows no bars, so nothing needs to move.
    m_shimmer->setWanted(isPlaceholder());
    if (!isPlaceholder()) m_shimmerPhase = shimmerStart;
    // The commit is only dereferenced when the card is not a placeholder, which implies a commit
    // is set.
    setAccessibleName(isPlaceholder() ? QStringLiteral("加载中")
                                      : label() + QStringLiteral(" ") + m_commit->subject);
}

bool TacticalCommitSubCard::isShimmering() const {
    return m_shimmer->isTicking();
}

QString TacticalCommitSubCard::label() const {
    return isPlaceholder() ? QStringLiteral("COMMIT")
                           : QStringLiteral("[") + m_commit->hash + QStringLiteral("]");
}

// For example, width 200 with fraction 0.48 gives 96, while width 40 with fraction 0.48 gives
// 19.2, which is raised to 24.
qreal TacticalCommitSubCard::skeletonBarWidth(qreal width, qreal fraction) {
    return qMax(width * fraction, 24.0);
}

// For example, phase 0.5 gives {0.2, 0.5, 0.68, 0.85}, and phase 0.9 gives {0.6, 0.9, 1.0, 1.0}.
std::array<qreal, 4> TacticalCommitSubCard::shimmerStops(qreal phase) {
    return {qMax(phase - 0.3, 0.0), phase, qMin(phase + 0.18, 1.0), qMin(phase + 0.35, 1.0)};
}

void TacticalCommitSubCard::paintSkeletonBar(QPainter &painter, const QRectF &offered, qreal fraction) const {
    const QRectF bar(offered.left(), offered.top(), skeletonBarWidth(offered.width(), fraction),
                     offered.height());
    QPainterPath shape;
    shape.addRoundedRect(bar, 2, 2);
    // A faint constant tint, so the bar stays visible while the sweep is outside it.
    painter.fillPath(shape, at(iceCyan, 0.06));
    // While the band enters at the left or leaves at the right the clamped stops fall out of order;
    // the unclamped ones are used then, so the band slides in and out instead of jumping.
    const qreal p = m_shimmerPhase;
    // Phase -0.2 clamps to {0, -0.2, -0.02, 0.15}, which is unsorted, so free {-0.5, -0.2, -0.02,
    // 0.15} is used. Phase 1.2 clamps to {0.9, 1.2, 1.0, 1.0}, which is unsorted as well.
    const std::array<qreal, 4> clamped = shimmerStops(p);
    const std::array<qreal, 4> free{p - 0.3, p, p + 0.18, p + 0.35};
    const std::array<qreal, 4> &stops = std::is_sorted(clamped.begin(), clamped.end()) ? clamped : free;
    // Transparent at both ends, brightest at the phase stop itself.
    const std::array<QColor, 4> colors{clear, at(iceCyan, 0.22), at(iceBlue, 0.08), clear};
    // The gradient line runs from one bar width before the bar to one after it, so every stop fits.
    QLinearGradient sweep(QPointF(bar.left() - bar.width(), 0), QPointF(bar.right() + bar.width(), 0));
    // A stop s maps to (s + 1) / 3 of the gradient: 0 lands on the bar's left edge at 1/3 and 1 on
    // its right edge at 2/3. The bound keeps every position in [0, 1], e.g. free stop -0.7 maps to
    // 0.1.
    for (size_t i = 0; i < stops.size(); ++i)
        sweep.setColorAt((qBound(-1.0, stops[i], 2.0) + 1) / 3, colors[i]);
    painter.fillPath(shape, sweep);
}

// Lays out the band left to right: the diamond, then the label in whatever room the right-aligned
// time leaves, keeping a 4 px gap before the time.
void TacticalCommitSubCard::paintBand(QPainter &painter, const QRectF &frame) const {
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    qreal x = frame.left() + sidePadding;
    const qreal right = frame.right() - sidePadding;
    const qreal diamondWidth = TacticalDrawing::textWidth(diamondFont(), diamond);
    TacticalDrawing::paintText(painter, QRectF(x, 0, diamondWidth + 1, bandHeight), flags, diamondFont(),
                               at(iceCyan, 0.75), diamond, std::nullopt, false);
    // A 5 px gap separates the diamond from the label.
    x += diamondWidth + 5;
    // A placeholder has no time. A commit's time is computed against the current clock on each
    // band paint, so it only changes when the band is repainted.
    const QString time =
        isPlaceholder() ? QString() : GitCommit::formatRelative(m_commit->date, QDateTime::currentDateTime());
    const qreal timeWidth = time.isEmpty() ? 0 : TacticalDrawing::textWidth(timeFont(), time);
    // The label box never goes negative. The label uses paintText's default eliding, so a long
    // hash is cut at the right.
    TacticalDrawing::paintText(painter, QRectF(x, 0, qMax(0.0, right - x - timeWidth - 4), bandHeight), flags,
                               labelFont(), slateBlue, label());
    if (!time.isEmpty())
        TacticalDrawing::paintText(painter, QRectF(right - timeWidth - 1, 0, timeWidth + 1, bandHeight),
                                   Qt::AlignRight | Qt::AlignVCenter, timeFont(), at(slateBlue, 0.85), time);
}

void TacticalCommitSubCard::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = rect();
    // The same outline shapes the background layer and later clips the band text, bars and
    // subject.
    const QPainterPath outline = ChamferedRectangle{chamfer}.path(frame);
    painter.drawPixmap(0, 0, m_back.pixmap(this, 0, [&](QPainter &layer) {
        layer.setClipPath(outline);
        // A dark translucent fill.
        layer.fillPath(outline, QColor::fromRgbF(8 / 255.0f, 10 / 255.0f, 14 / 255.0f, 0.72f));
        QLinearGradient rim(frame.topLeft(), frame.bottomRight());
        rim.setColorAt(0, at(iceCyan, 0.35));
        rim.setColorAt(0.5, at(slateBlue, 0.45));
        rim.setColorAt(1, at(iceBlue, 0.25));
        layer.strokePath(outline, QPen(QBrush(rim), 1));

        const QRectF hatch(frame.left(), frame.top() + (bandHeight - hatchHeight) / 2, frame.width(),
                           hatchHeight);
        // Saving here keeps the intersected clip and the hatch pen from reaching the hairline
        // drawn after restore.
        layer.save();
        layer.setClipRect(hatch, Qt::IntersectClip);
        layer.setPen(QPen(at(iceCyan, 0.12), 0.6));
        // Diagonal 45° strokes every 4 px. Starting at -hatchHeight lets the first strokes' lower
        // ends cover the band's left edge.
        for (qreal x = -hatchHeight; x <= hatch.width(); x += 4)
            layer.drawLine(QPointF(hatch.left() + x, hatch.top()),
                           QPointF(hatch.left() + x + hatchHeight, hatch.top() + hatchHeight));
        layer.restore();
        // The hairline is a 0.5 px strip at the band's bottom edge, fading out at both ends.
        TacticalDrawing::paintHairline(
            layer, QRectF(frame.left(), frame.top() + bandHeight - 0.5, frame.width(), 0.5),
            {clear, at(iceCyan, 0.28), at(slateBlue, 0.15), clear});
    }));

    // Everything painted on the card itself stays inside the chamfered outline.
    painter.setClipPath(outline);
    // Shimmer frames repaint the body only.
    if (event->region().intersects(QRect(0, 0, width(), int(bandHeight)))) paintBand(painter, frame);

    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // The body starts 7 px below the band and leaves 8 px at the bottom. At 200×68 it is 184 wide
    // and 68 - 31 = 37 tall.
    const QRectF body(frame.left() + sidePadding, bandHeight + 7, frame.width() - 2 * sidePadding,
                      frame.height() - bandHeight - 7 - 8);
    if (isPlaceholder()) {
        qreal y = body.top();
        for (const BarShape &shape : bars) {
            // Each bar gets the full body width and its own height; skeletonBarWidth then shortens
            // it by its fraction.
            paintSkeletonBar(painter, QRectF(body.left(), y, body.width(), shape.height), shape.fraction);
            y += shape.height + 5;
        }
        // A placeholder draws no subject.
        return;
    }
    qreal y = body.top();
    // At most two lines, the last one elided when the subject continues. Each line already fits,
    // so it is painted without further eliding.
    for (const QString &line :
         TacticalDrawing::wrapLines(subjectFont(), m_commit->subject, body.width(), 2)) {
        TacticalDrawing::paintText(painter, QRectF(body.left(), y, body.width(), subjectLineHeight), flags,
                                   subjectFont(), at(white, 0.92), line, std::nullopt, false);
        y += subjectLineHeight;
    }
}
