/*
 * Lays the map page's heads-up parts over the map: telemetry and search bars at the top, the
 * projects and activity lists below them, a toolbar and legend at the bottom, and a detail dock
 * that springs up from the bottom edge. setModel pushes one Model value into every part, then
 * drives three staged reveal animations and one spring animation for the dock. Each frame of these
 * animations calls relayout, which places the parts from the current reveal and dock progress,
 * reports the margins they cover and masks the widget so only the parts take the mouse. Signals
 * from the parts go to optional callbacks in actions. When TOLVANE_HUD_TRACE is set, a text
 * description is logged each time it changes.
 */
#include "HalvexHUDOverlay.h"

#include "Services/Log.h"
#include "Services/MotionGate.h"
#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Kit/FloatingCapsuleButton.h"
#include "Views/Kit/LayerOpacity.h"
#include "Views/Pages/Map/Overlay/DetailDockCard.h"
#include "Views/Pages/Map/Overlay/DetailDockRemoteTag.h"
#include "Views/Pages/Map/Overlay/HUDActivityHolder.h"
#include "Views/Pages/Map/Overlay/HUDProjectsHolder.h"
#include "Views/Pages/Map/Tactical/TacticalCommitSubCard.h"
#include "Views/Pages/Map/Tactical/TacticalGlassPanel.h"
#include "Views/Pages/Map/Tactical/TacticalHUDActionButton.h"
#include "Views/Pages/Map/Tactical/TacticalMapLegend.h"
#include "Views/Pages/Map/Tactical/TacticalMapToolbar.h"
#include "Views/Pages/Map/Tactical/TacticalPOIRow.h"
#include "Views/Pages/Map/Tactical/TacticalSearchClockBar.h"
#include "Views/Pages/Map/Tactical/TacticalTelemetryBar.h"

#include <QVariantAnimation>
#include <QtMath>

namespace {
constexpr int topPadding = 10;
constexpr int trailingPadding = 14;
constexpr int bandSpacing = 12;
constexpr int minColumnGap = 8;
constexpr int statusGap = 10;
constexpr int bottomPadding = 14;
constexpr int bottomSpacing = 10;
constexpr int dockInset = 12;

// The page's spring for the dock (response 0.34 s, damping fraction 0.88), as an easing curve
// over springMilliseconds, by which time it has settled to well under a pixel.
constexpr int springMilliseconds = 560;
// Evaluates the step response of an underdamped spring at the elapsed time in seconds. With omega
// = 2π/0.34 ≈ 18.5 and zeta 0.88, the damped frequency is about 8.8. The value starts at 0, rises
// briefly past 1, and by 0.56 s its error has decayed by a factor of about exp(-9.1). The last
// frame is forced to exactly 1.
qreal springCurve(qreal progress) {
    if (progress >= 1) return 1;
    const qreal t = progress * springMilliseconds / 1000.0;
    const qreal omega = 2 * M_PI / 0.34;
    const qreal zeta = 0.88;
    const qreal damped = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * t) *
                   (std::cos(damped * t) + zeta * omega / damped * std::sin(damped * t));
}

// Formats the widget's global top-left corner and its size as "x,y,w,h" for the trace.
QString rectText(const QWidget *widget) {
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1,%2,%3,%4")
        .arg(origin.x())
        .arg(origin.y())
        .arg(widget->width())
        .arg(widget->height());
}
} // namespace

HalvexHUDOverlay::HalvexHUDOverlay(MotionGate &gate, QWidget *parent)
    : QWidget(parent), m_gate(gate), m_telemetry(new TacticalTelemetryBar(gate, this)),
      m_search(new TacticalSearchClockBar(gate, this)), m_projects(new HUDProjectsHolder(gate, this)),
      m_activity(new HUDActivityHolder(gate, this)), m_toolbar(new TacticalMapToolbar(this)),
      m_legend(new TacticalMapLegend(this)), m_dock(new DetailDockCard(gate, dockInset, this)),
      m_dockAnimation(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(QStringLiteral("地图平视显示"));
    // Each stage has its own animation. Every frame stores the stage's reveal, sets the opacity of
    // that stage's widgets and relays out, so the rise offset follows the fade.
    for (int stage = 0; stage < StageCount; ++stage) {
        auto *animation = new QVariantAnimation(this);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        connect(animation, &QVariantAnimation::valueChanged, this, [this, stage](const QVariant &value) {
            m_reveal[size_t(stage)] = value.toReal();
            for (QWidget *widget : stageWidgets(Stage(stage)))
                setLayerOpacity(widget, m_reveal[size_t(stage)]);
            relayout();
        });
        // A trace is taken once an animation has finished, so it describes settled positions.
        connect(animation, &QVariantAnimation::finished, this, [this] { traceIfWanted(); });
        m_revealAnimations[size_t(stage)] = animation;
    }
    QEasingCurve spring;
    // The easing curve turns linear progress into the spring's motion, and that motion may go past
    // the end value.
    spring.setCustomType(springCurve);
    m_dockAnimation->setDuration(springMilliseconds);
    m_dockAnimation->setEasingCurve(spring);
    connect(m_dockAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyDockProgress(value.toReal()); });
    connect(m_dockAnimation, &QVariantAnimation::finished, this, [this] { traceIfWanted(); });
    // All parts start hidden or transparent, so nothing shows until a model reveals its stages.
    m_dock->hide();
    for (int stage = 0; stage < StageCount; ++stage)
        for (QWidget *widget : stageWidgets(Stage(stage)))
            setLayerOpacity(widget, 0);
    wire();
    relayout();
}

QList<QWidget *> HalvexHUDOverlay::stageWidgets(Stage stage) const {
    switch (stage) {
    case Top:
        return {m_telemetry, m_search};
    case Lists:
        return {m_projects, m_activity};
    case Toolbar:
    // Toolbar, and the StageCount sentinel, both fall through to the toolbar and the legend.
    case StageCount:
        break;
    }
    return {m_toolbar, m_legend};
}

void HalvexHUDOverlay::wire() {
    // Calls a callback only when it is set, so an unset entry in actions turns the signal into a
    // no-op.
    const auto call = [](const auto &callback, auto &&...args) {
        if (callback) callback(std::forward<decltype(args)>(args)...);
    };
    connect(m_telemetry, &TacticalTelemetryBar::refreshRequested, this,
            [this, call] { call(actions.onRefresh); });
    connect(m_search, &TacticalSearchClockBar::searchTextEdited, this,
            [this, call](const QString &text) { call(actions.setSearchText, text); });
    connect(m_search, &TacticalSearchClockBar::validateSearch, this,
            [this, call](const QString &text) { call(actions.onSearchValidate, text); });

    connect(m_projects, &HUDProjectsHolder::selectRequested, this,
            [this, call](const GitProject &project) { call(actions.onSelect, project); });
    connect(m_projects, &HUDProjectsHolder::hoverChanged, this,
            [this, call](const std::optional<QString> &id) { call(actions.onHoverList, id); });
    connect(m_projects, &HUDProjectsHolder::expandedChangeRequested, this,
            [this, call](bool expanded) { call(actions.setProjectsExpanded, expanded); });
    connect(m_projects, &HUDProjectsHolder::filterChangeRequested, this,
            [this, call](POIListFilter filter) { call(actions.setPoiFilter, filter); });
    connect(m_activity, &HUDActivityHolder::expandedChangeRequested, this,
            [this, call](bool expanded) { call(actions.setActivityExpanded, expanded); });
    // A holder changing size moves everything laid out from it, such as the legend's room and the
    // mask.
    connect(m_projects, &HUDProjectsHolder::holderSizeChanging, this, &HalvexHUDOverlay::relayout);
    connect(m_activity, &HUDActivityHolder::holderSizeChanging, this, &HalvexHUDOverlay::relayout);
    // A commit selects its project only while that project is listed (filters and search apply).
    connect(m_activity, &HUDActivityHolder::commitClicked, this, [this, call](const GitCommit &commit) {
        for (const GitProject &project : std::as_const(m_model.projects))
            if (project.path == commit.projectPath) return call(actions.onSelect, project);
    });

    connect(m_toolbar, &TacticalMapToolbar::zoomRequested, this,
            [this, call](double step) { call(actions.onZoom, step); });
    connect(m_toolbar, &TacticalMapToolbar::resetRequested, this, [this, call] { call(actions.onReset); });
    connect(m_toolbar, &TacticalMapToolbar::fetchRequested, this, [this, call] { call(actions.onFetch); });
    // Each toggle first updates the setting and then tells the map, in that order.
    connect(m_toolbar, &TacticalMapToolbar::darkBasemapToggled, this, [this, call](bool on) {
        call(actions.setDarkBasemap, on);
        call(actions.onMapDark, on);
    });
    connect(m_toolbar, &TacticalMapToolbar::buildingsToggled, this, [this, call](bool on) {
        call(actions.setBuildingsOn, on);
        call(actions.onMapBuildings, on);
    });
    connect(m_toolbar, &TacticalMapToolbar::arcsToggled, this, [this, call](bool on) {
        call(actions.setArcsOn, on);
        call(actions.onMapArcs, on);
    });
    connect(m_toolbar, &TacticalMapToolbar::windToggled, this, [this, call](bool on) {
        call(actions.setWindOn, on);
        call(actions.onMapWind, on);
    });

    // The dock acts on the project it shows.
    const auto forShown = [this, call](auto Actions::*callback) {
        return [this, call, callback] { call(actions.*callback, m_dock->project()); };
    };
    connect(m_dock, &DetailDockCard::revealRequested, this, forShown(&Actions::onReveal));
    connect(m_dock, &DetailDockCard::remoteRequested, this, forShown(&Actions::onRemote));
    connect(m_dock, &DetailDockCard::openCursorRequested, this, forShown(&Actions::onOpenCursor));
    connect(m_dock, &DetailDockCard::openTerminalRequested, this, forShown(&Actions::onOpenTerminal));
    connect(m_dock, &DetailDockCard::copyRemoteRequested, this, forShown(&Actions::onCopyRemote));
    connect(m_dock, &DetailDockCard::closeRequested, this, [this, call] { call(actions.onClearSelection); });
    connect(m_dock, &DetailDockCard::silenceRequested, this,
            [this, call](AttentionKind kind) { call(actions.onSilence, m_dock->project(), kind); });
    connect(m_dock, &DetailDockCard::unsilenceRequested, this,
            [this, call](AttentionKind kind) { call(actions.onUnsilence, m_dock->project(), kind); });
}

void HalvexHUDOverlay::setModel(const Model &model) {
    // The m_applied flag makes the first model apply even when it equals the default m_model.
    if (m_applied && model == m_model) return;
    m_applied = true;
    m_model = model;

    m_telemetry->setProjectCount(model.projectCount);
    m_telemetry->setActivityCount(model.activityCount);
    m_telemetry->setPendingCount(model.pendingCount);
    m_telemetry->setLoading(model.isLoading);
    m_search->setSearchText(model.searchText);
    m_search->setSearchHint(model.searchHint);
    m_search->setFocusToken(model.searchFocusToken);
    m_search->setResignToken(model.searchResignToken);

    // Search counts as active only when its trimmed text is non-empty.
    m_projects->setState({model.projects, model.selectedID, model.listHoverID, model.isLoading,
                          model.poiFilter, !model.searchText.trimmed().isEmpty(), model.projectsExpanded,
                          model.maxListHeight, model.silences});
    m_activity->setState({model.activity, model.isLoading, model.activityExpanded, model.maxListHeight});

    m_toolbar->setDarkBasemap(model.darkBasemap);
    m_toolbar->setBuildingsOn(model.buildingsOn);
    m_toolbar->setArcsOn(model.arcsOn);
    m_toolbar->setWindOn(model.windOn);
    m_toolbar->setFetching(model.isFetching);

    // While one project replaces another the same card stays and shows the new one.
    if (model.selectedProject) {
        m_dock->setSilences(model.silences);
        m_dock->setProject(*model.selectedProject);
        m_dock->setLoadingCommits(model.detailGitLoading);
    }
    // When no project is selected, the dock keeps its last project, so it slides out still showing
    // it.
    setDockShown(model.selectedProject.has_value());

    // Stages are set after the content, so a reveal animates parts that are already filled.
    setStage(Top, model.revealTop);
    setStage(Lists, model.revealLists);
    setStage(Toolbar, model.revealToolbar);
    relayout();
    traceIfWanted();
}

void HalvexHUDOverlay::setStage(Stage stage, bool shown) {
    QVariantAnimation *animation = m_revealAnimations[size_t(stage)];
    const qreal target = shown ? 1 : 0;
    // A stage is left alone when it is already animating toward the target, or when it is idle and
    // already at the target. This keeps repeated models from restarting a fade.
    const bool heading =
        animation->state() == QAbstractAnimation::Running && animation->endValue().toReal() == target;
    if (heading || (animation->state() != QAbstractAnimation::Running && m_reveal[size_t(stage)] == target))
        return;
    animation->stop();
    if (!shown) {
        // Hiding is immediate; only the reveal fades in while rising.
        m_reveal[size_t(stage)] = 0;
        for (QWidget *widget : stageWidgets(stage))
            setLayerOpacity(widget, 0);
        return;
    }
    // Under reduced motion the panels are simply there: on software GL each frame of the fade is a
    // whole-window composite, at the very time the map page is starting.
    animation->setDuration(m_gate.reducesMotion() ? 0 : revealMilliseconds);
    // The animation starts from the current reveal, so a reveal interrupted by another model
    // continues smoothly.
    animation->setStartValue(m_reveal[size_t(stage)]);
    animation->setEndValue(target);
    animation->start();
}

bool HalvexHUDOverlay::isDockShown() const {
    // Counts as shown while it is animating in either direction, including while it slides out.
    return m_dock->isVisible() || m_dockAnimation->state() == QAbstractAnimation::Running;
}

void HalvexHUDOverlay::setDockShown(bool shown) {
    const qreal target = shown ? 1 : 0;
    const bool running = m_dockAnimation->state() == QAbstractAnimation::Running;
    // Uses the same skip rule as setStage: while running, compare against where the animation is
    // heading; otherwise compare against where the dock stands.
    if (running ? m_dockAnimation->endValue().toReal() == target : m_dockProgress == target) return;
    m_dockAnimation->stop();
    // The animation starts from the current progress, so a show or hide that interrupts another
    // continues from the dock's present height.
    m_dockAnimation->setStartValue(m_dockProgress);
    m_dockAnimation->setEndValue(target);
    m_dockAnimation->start();
}

void HalvexHUDOverlay::applyDockProgress(qreal progress) {
    m_dockProgress = progress;
    // The spring overshoots a little; the fade stays within 0…1.
    setLayerOpacity(m_dock, std::clamp(progress, qreal(0), qreal(1)));
    // The dock is hidden only on the way out. A showing spring also starts at 0, and the endValue
    // check keeps that first frame from hiding it.
    if (progress <= 0 && m_dockAnimation->endValue().toReal() == 0) m_dock->hide();
    relayout();
}

void HalvexHUDOverlay::resizeEvent(QResizeEvent *) {
    relayout();
}

void HalvexHUDOverlay::relayout() {
    const int leading = m_model.chromeLeading;
    // The right column sits against the right edge but never comes closer to the left column than
    // both band gaps plus the minimum gap.
    const int rightColumn = std::max(width() - trailingPadding - rightColumnWidth,
                                     leading + leftColumnWidth + 2 * bandSpacing + minColumnGap);
    // A stage sits revealRise pixels below its resting place at reveal 0 and rises to it at reveal
    // 1.
    const auto rise = [this](Stage stage) { return qRound((1 - m_reveal[size_t(stage)]) * revealRise); };

    m_telemetry->setGeometry(leading, topPadding + rise(Top), leftColumnWidth,
                             TacticalSearchClockBar::barHeight);
    m_search->setGeometry(rightColumn, topPadding + rise(Top), rightColumnWidth,
                          TacticalSearchClockBar::barHeight);
    const int holderTop = topPadding + TacticalSearchClockBar::barHeight + statusGap;
    m_projects->setGeometry(QRect(QPoint(leading, holderTop + rise(Lists)), m_projects->holderSize()));
    m_activity->setGeometry(QRect(QPoint(rightColumn, holderTop + rise(Lists)), m_activity->holderSize()));

    // The dock slides up from the bottom edge and lifts the toolbar with it.
    const int dockHeight = m_dock->height();
    const int bandWidth = std::max(width() - leading - bottomTrailingPadding(), 0);
    const qreal shown = m_dockProgress;
    // For example, with the overlay 800 high and the dock 200, progress 1 puts the dock's top at
    // 586 and progress 0 puts it at 800, just out of view. Spring overshoot above 1 lifts it a
    // little higher for a moment.
    const int dockTop =
        height() - bottomPadding - dockHeight + qRound((1 - shown) * (dockHeight + bottomPadding));
    m_dock->setGeometry(leading, dockTop, bandWidth, dockHeight);
    const QSize toolbar = m_toolbar->sizeHint();
    // The toolbar is lifted by the dock's height plus 10 in step with the dock, 210 in the example
    // above. Clamping at 0 keeps the spring's undershoot when hiding from dropping the toolbar
    // below its resting place.
    const int toolbarTop = height() - bottomPadding - toolbar.height() -
                           qRound(std::max(shown, qreal(0)) * (dockHeight + bottomSpacing)) + rise(Toolbar);
    m_toolbar->setGeometry(QRect(QPoint(leading, toolbarTop), toolbar));
    // The legend stands at the right, a row above the toolbar's (the map's attribution keeps the
    // corner below it), while there is room between it and the feed.
    const QSize legend = m_legend->sizeHint();
    const int legendTop = toolbarTop - bottomSpacing - legend.height();
    m_legend->setGeometry(
        QRect(QPoint(width() - bottomTrailingPadding() - legend.width(), legendTop), legend));
    // The legend is hidden once its top would come within 10 pixels of the activity holder's
    // bottom.
    m_legend->setVisible(legendTop >= m_activity->geometry().bottom() + bottomSpacing);

    // The margins are emitted only when they change, so each frame of an animation does not repeat
    // the signal.
    if (const QMargins covered = coveredMargins(); covered != m_covered) {
        m_covered = covered;
        Q_EMIT coveredMarginsChanged(covered);
    }

    const QRegion region = interactiveRegion();
    // An empty mask would mean no mask at all; one corner pixel keeps the rest clear.
    const QRegion mask = region.isEmpty() ? QRegion(0, 0, 1, 1) : region;
    // The mask is set only when it changes, which avoids resetting it on every frame.
    if (mask != this->mask()) setMask(mask);
}

QMargins HalvexHUDOverlay::coveredMargins() const {
    // Where the parts stand when fully revealed, whatever is sliding now: the camera aims once.
    const int top = topPadding + TacticalSearchClockBar::barHeight + statusGap;
    // The left margin spans the projects holder at its current size plus a band gap, and the right
    // margin spans the activity column plus a gap, clamped at 0.
    const int left = m_model.chromeLeading + m_projects->holderSize().width() + bandSpacing;
    const int right = width() - m_activity->x() + bandSpacing;
    const int bottom = bottomPadding + m_dock->height() + bottomSpacing;
    return {left, top, std::max(right, 0), bottom};
}

QRegion HalvexHUDOverlay::interactiveRegion() const {
    QRegion region;
    const auto add = [&region, this](const QWidget *part) {
        // A part adds its rectangle only when it is visible within the overlay, so hidden parts
        // leave the map underneath open to the mouse.
        if (part->isVisibleTo(this)) region += QRect(part->mapTo(this, QPoint(0, 0)), part->size());
    };
    add(m_telemetry);
    add(m_search);
    // Only each list's capsule and panel count, not the whole holder, so any empty space within a
    // holder does not take the mouse.
    if (m_projects->isVisibleTo(this)) {
        add(m_projects->capsule());
        add(m_projects->panel());
    }
    if (m_activity->isVisibleTo(this)) {
        add(m_activity->capsule());
        add(m_activity->panel());
    }
    add(m_toolbar);
    add(m_legend);
    add(m_dock);
    return region;
}

// Builds a semicolon-separated snapshot for the trace. It holds the row count and the first three
// names, the first row's rectangle, the hovered row and list viewport, the dock's contents and
// buttons, and the search and fold state.
QString HalvexHUDOverlay::describe() const {
    QStringList parts;
    const QList<TacticalPOIRow *> rows = m_projects->rows();
    QStringList names;
    for (const TacticalPOIRow *row : rows.mid(0, 3))
        names << row->project().name;
    parts << QStringLiteral("rows=%1").arg(rows.size()) << QStringLiteral("order=%1").arg(names.join(u','));
    if (!rows.isEmpty() && rows.first()->isVisible())
        parts << QStringLiteral("row0=%1").arg(rectText(rows.first()));
    for (const TacticalPOIRow *row : rows)
        if (row->project().id == m_model.listHoverID)
            parts << QStringLiteral("highlight=%1").arg(rectText(row))
                  << QStringLiteral("list=%1").arg(rectText(m_projects->scroll()->viewport()));
    // Dock details are given only once the dock has reached progress 1 or beyond; until then, and
    // while hidden, it reads "dock=none".
    if (m_dock->isVisible() && m_dockProgress >= 1) {
        int commits = 0;
        for (const TacticalCommitSubCard *card : m_dock->commitCards())
            commits += card->isVisible() && !card->isPlaceholder();
        parts << QStringLiteral("dock=%1").arg(m_dock->project().name)
              << QStringLiteral("commits=%1").arg(commits)
              << QStringLiteral("tag=%1").arg(m_dock->remoteTag()->text());
        for (const TacticalHUDActionButton *button : m_dock->buttons())
            parts << QStringLiteral("button %1=%2 %3")
                         .arg(button->accessibleName(), rectText(button),
                              button->isEnabled() ? "enabled" : "disabled");
    } else {
        parts << QStringLiteral("dock=none");
    }
    parts << QStringLiteral("search=%1").arg(m_model.searchText)
          << QStringLiteral("projects=%1").arg(m_model.projectsExpanded ? "open" : "folded")
          << QStringLiteral("activity=%1").arg(m_model.activityExpanded ? "open" : "folded");
    return parts.join(QStringLiteral("; "));
}

void HalvexHUDOverlay::traceIfWanted() {
    // The environment variable is read once per process, through the static.
    static const bool tracing = qEnvironmentVariableIsSet("TOLVANE_HUD_TRACE");
    if (!tracing) return;
    const QString text = describe();
    // Identical snapshots are logged only once, so repeated models and animation ends do not flood
    // the log.
    if (text == m_lastTrace) return;
    m_lastTrace = text;
    qCInfo(lcTolvane).noquote() << "hud:" << text;
}
