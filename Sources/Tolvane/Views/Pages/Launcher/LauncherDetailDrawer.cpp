/*
 * Shows the catalog's selected action in a fixed-width drawer and keeps it in step with the
 * catalog. Six catalog signals re-run refresh(), which switches between the empty hint and the
 * card, fills the header, outcome and trigger, and rebuilds the step rows only when the selected
 * id changes. Check marks follow checkedStepIDsChanged through refreshChecks() without rebuilding
 * the rows. Buttons and rows call back into the catalog (reset, toggle, trigger) or hand text out
 * through copyRequested. m_actionID is the shared state: each handler looks the action up again by
 * that id instead of holding a copy, and the trigger shows a turning arc while the catalog's flash
 * id equals it.
 */
#include "LauncherDetailDrawer.h"

#include "Services/LauncherCatalog.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/DarkFadeScroll.h"
#include "Views/Kit/HairlineBox.h"
#include "Views/Kit/HairlineDivider.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/TacticalLoopAnimation.h"
#include "Views/Kit/TextLabel.h"
#include "Views/Pages/Launcher/LauncherGlassCard.h"
#include "Views/Pages/Launcher/LauncherOutcomeView.h"
#include "Views/Pages/Launcher/LauncherProtocolIcon.h"
#include "Views/Pages/Launcher/LauncherRelativeTime.h"
#include "Views/Pages/Launcher/LauncherStepRow.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Linear search by id over the catalog's current list, returning a copy. When no action has that
// id any more (for example one deleted since it was shown) it returns nullopt, so every caller
// must handle the missing case.
std::optional<LauncherAction> actionWithID(const LauncherCatalog &catalog, const QString &id) {
    for (const LauncherAction &action : catalog.actions())
        if (action.id == id) return action;
    return std::nullopt;
}
} // namespace

LauncherDetailDrawer::LauncherDetailDrawer(LauncherCatalog &catalog, MotionGate &gate, QWidget *parent)
    : QWidget(parent), m_catalog(catalog),
      m_empty(new TextLabel(QStringLiteral("选择左侧动作查看 SOP"), HalvexFont::system(11),
                            HalvexToken::textTertiary())),
      m_card(new LauncherGlassCard),
      m_chip(new TextLabel(QString(), HalvexFont::system(10, HalvexFont::Semibold), HalvexToken::signal())),
      m_lastRun(new TextLabel(QString(), HalvexFont::system(10), HalvexToken::textMuted())),
      m_name(
          new TextLabel(QString(), HalvexFont::system(15, HalvexFont::Semibold), HalvexToken::textPrimary())),
      m_address(new QLineEdit),
      m_steps(new DarkFadeScroll(gate, DarkFadeScroll::Axis::Vertical, 0.88, false, 22)),
      m_outcome(new LauncherOutcomeView), m_spinner(new TacticalLoopAnimation(this, gate, 900)) {
    // The width is fixed at drawerWidth (340), so the page's layout neither widens nor narrows the
    // drawer whatever the content needs.
    setFixedWidth(drawerWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_empty->setContentsMargins(16, 16, 16, 16);
    m_empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // m_empty and m_card share the column with equal stretch; refresh() keeps exactly one of them
    // visible, so the visible one fills the drawer.
    outer->addWidget(m_empty, 1);
    outer->addWidget(m_card, 1);

    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: chip and last run, name, address.
    auto *header = new QVBoxLayout;
    header->setContentsMargins(14, 14, 14, 14);
    header->setSpacing(8);
    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(8);
    m_chip->setBackground(HalvexToken::signalSoft(), -1, withOpacity(HalvexToken::signal(), 0.35));
    chipRow->addWidget(m_chip);
    chipRow->addStretch(1);
    chipRow->addWidget(m_lastRun);
    header->addLayout(chipRow);
    m_name->setWordWrap(true);
    // With word wrap on, the name is capped at two lines of its own font; a longer name is clipped
    // rather than pushing the address and steps down.
    m_name->setMaximumHeight(2 * QFontMetrics(m_name->font()).lineSpacing());
    header->addWidget(m_name);

    auto *addressBox = new HairlineBox(HalvexToken::surface());
    addressBox->setFixedHeight(28);
    auto *addressRow = new QHBoxLayout(addressBox);
    addressRow->setContentsMargins(8, 0, 8, 0);
    addressRow->setSpacing(6);
    m_address->setReadOnly(true);
    m_address->setFrame(false);
    // Kept out of the Tab order, but a click still places the cursor so the user can select part
    // of the read-only address.
    m_address->setFocusPolicy(Qt::ClickFocus);
    m_address->setFont(HalvexFont::mono(10));
    m_address->setAccessibleName(QStringLiteral("调用 URI"));
    QPalette palette = m_address->palette();
    // A transparent base lets the surrounding HairlineBox's surface show through the field.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, withOpacity(HalvexToken::signal(), 0.9));
    m_address->setPalette(palette);
    m_address->setMinimumWidth(40);
    addressRow->addWidget(m_address, 1);
    addressRow->addSpacing(4);
    m_copyAddress = new PaintedButton(
        QStringLiteral("复制 URI"), [](QPainter &painter, const QRectF &rect, const PaintedButton &button) {
            SymbolIcon::paint(painter, rect, QStringLiteral("doc.on.doc"), 10,
                              button.isHovered() ? HalvexToken::textPrimary() : HalvexToken::textSecondary(),
                              SymbolWeight::Semibold);
        });
    m_copyAddress->setToolTip(QStringLiteral("复制 URI"));
    m_copyAddress->setFixedSize(24, 24);
    addressRow->addWidget(m_copyAddress);
    header->addWidget(addressBox);
    column->addLayout(header);
    column->addWidget(new HairlineDivider(HalvexToken::borderHairline()));

    // Steps: header row, then the list.
    auto *stepsHeader = new QHBoxLayout;
    stepsHeader->setContentsMargins(14, 10, 14, 6);
    stepsHeader->addWidget(new TextLabel(QStringLiteral("交互式步骤核对"),
                                         HalvexFont::system(11, HalvexFont::Semibold),
                                         HalvexToken::textSecondary()));
    stepsHeader->addStretch(1);
    const QFont resetFont = HalvexFont::system(10, HalvexFont::Semibold);
    m_reset = new PaintedButton(QStringLiteral("重置勾选"), [resetFont](QPainter &painter, const QRectF &rect,
                                                                        const PaintedButton &button) {
        painter.setFont(resetFont);
        painter.setPen(button.isHovered() ? HalvexToken::iceCyan() : HalvexToken::signal());
        painter.drawText(rect, Qt::AlignCenter, button.text());
    });
    // Sizes the button to its text exactly: the rounded-up advance plus 2 by the rounded-up font
    // height. For example, an advance of 47.3 gives a width of 48 + 2 = 50, so the centred label
    // never clips.
    m_reset->setFixedSize(int(std::ceil(QFontMetricsF(resetFont).horizontalAdvance(m_reset->text()))) + 2,
                          int(std::ceil(QFontMetricsF(resetFont).height())));
    stepsHeader->addWidget(m_reset);
    column->addLayout(stepsHeader);
    // The step list takes all the spare height; the outcome view below it asks only for what it
    // shows.
    column->addWidget(m_steps, 1);
    column->addWidget(m_outcome);
    column->addWidget(new HairlineDivider(HalvexToken::borderHairline()));

    // Trigger bar.
    auto *bar = new QVBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    // The paint lambda reads the catalog at paint time through paintTrigger, so any
    // m_trigger->update() redraws the current busy state and kind.
    m_trigger = new PaintedButton(QStringLiteral("立即触发"),
                                  [this](QPainter &painter, const QRectF &rect, const PaintedButton &) {
                                      paintTrigger(painter, rect);
                                  });
    m_trigger->setFixedHeight(40);
    m_trigger->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->addWidget(m_trigger);
    column->addLayout(bar);

    connect(m_spinner, &TacticalLoopAnimation::ticked, this, [this](qreal progress) {
        // The progress fraction becomes degrees; for example, progress 0.25 gives 90°, and only
        // the trigger is repainted on each tick.
        m_spinAngle = progress * 360;
        m_trigger->update();
    });

    // "最近 3分钟前" ages while the drawer stays on screen.
    m_lastRunClock.setInterval(lastRunRefreshMs);
    // The action is looked up again on each tick so the phrase uses the catalog's current
    // lastRunAt; if the action is gone, only the outcome's time is refreshed.
    connect(&m_lastRunClock, &QTimer::timeout, this, [this] {
        if (const auto action = actionWithID(m_catalog, m_actionID)) showLastRun(*action);
        m_outcome->refreshTime();
    });

    connect(m_copyAddress, &QAbstractButton::clicked, this,
            [this] { Q_EMIT copyRequested(m_address->text(), QStringLiteral("已复制调用 URI")); });
    connect(m_reset, &QAbstractButton::clicked, this, [this] {
        // Without a shown action there is nothing to reset.
        if (!m_actionID.isEmpty()) m_catalog.resetChecks(m_actionID);
    });
    connect(m_trigger, &QAbstractButton::clicked, this, [this] {
        // Looks the action up fresh at click time; nothing is triggered if it has disappeared.
        if (const auto action = actionWithID(m_catalog, m_actionID)) m_catalog.trigger(*action);
    });
    // The brace list only compiles while all six signals share one signature. Each signal funnels
    // into refresh(), which stays light because step rows are rebuilt only on an id change.
    for (auto signal : {&LauncherCatalog::actionsChanged, &LauncherCatalog::selectedIDChanged,
                        &LauncherCatalog::categoryChanged, &LauncherCatalog::searchTextChanged,
                        &LauncherCatalog::triggerFlashIDChanged, &LauncherCatalog::lastOutcomesChanged})
        connect(&m_catalog, signal, this, &LauncherDetailDrawer::refresh);
    // Check changes skip refresh() so the rows and their scroll position stay; only the check
    // states are updated.
    connect(&m_catalog, &LauncherCatalog::checkedStepIDsChanged, this, &LauncherDetailDrawer::refreshChecks);
    // Fills the drawer from the current selection before it is first shown.
    refresh();
}

bool LauncherDetailDrawer::showsCard() const {
    return !m_card->isHidden();
}

QString LauncherDetailDrawer::lastRunText() const {
    return m_lastRun->text();
}

QString LauncherDetailDrawer::addressText() const {
    return m_address->text();
}

bool LauncherDetailDrawer::triggerBusy() const {
    // Busy means the catalog's flash id is the shown action's id; with no shown action the drawer
    // is never busy.
    return !m_actionID.isEmpty() && m_catalog.triggerFlashID() == m_actionID;
}

void LauncherDetailDrawer::refresh() {
    const std::optional<LauncherAction> action = m_catalog.selected();
    m_empty->setHidden(bool(action));
    m_card->setHidden(!action);
    if (!action) {
        // Clearing the id makes triggerBusy() false and turns the reset button into a no-op, and
        // the spinner stops.
        m_actionID.clear();
        m_spinner->setWanted(false);
        return;
    }
    // The id is compared before it is overwritten. Showing a different action, or the same one
    // again after the selection was cleared, counts as new and rebuilds the rows.
    const bool newAction = action->id != m_actionID;
    m_actionID = action->id;
    m_chip->setText(LauncherProtocols::displayLabel(action->protocolKind));
    m_chip->setSymbol(LauncherProtocolIcon::symbol(action->protocolKind), 9, 4);
    m_chip->setBadgeMetrics(8, 22);
    showLastRun(*action);
    m_name->setText(action->name);
    m_outcome->setOutcome(m_catalog.lastOutcome(action->id));
    // The text is set only when it changes, so refreshes triggered by typing in the search field
    // or by outcomes do not undo a selection the user made in the field. Resetting the cursor to 0
    // shows the start of a long URI.
    if (m_address->text() != action->invokeURI) {
        m_address->setText(action->invokeURI);
        m_address->setCursorPosition(0);
    }
    // For an unchanged id the existing rows and their scroll position are kept.
    if (newAction) rebuildSteps();

    const bool busy = triggerBusy();
    m_trigger->setEnabled(!busy);
    // This mirrors the title paintTrigger draws; the two must change together.
    m_trigger->setAccessibleName(busy ? QStringLiteral("执行中…")
                                 : action->protocolKind == LauncherProtocol::sopOnly
                                     ? QStringLiteral("核对步骤并就绪")
                                     : QStringLiteral("立即触发"));
    // The animation runs only while busy, which keeps the arc's angle moving only then.
    m_spinner->setWanted(busy);
    // Repaints the bar because its fill, icon and title depend on the state just read.
    m_trigger->update();
}

void LauncherDetailDrawer::showLastRun(const LauncherAction &action) {
    // An action that has run shows a semibold, ageing phrase against local time; one that never
    // ran shows the muted "尚未执行".
    if (action.lastRunAt) {
        m_lastRun->setFont(HalvexFont::system(10, HalvexFont::Semibold));
        m_lastRun->setColor(HalvexToken::textTertiary());
        m_lastRun->setText(QStringLiteral("最近 ") +
                           LauncherRelativeTime::phrase(*action.lastRunAt, QDateTime::currentDateTime()));
    } else {
        m_lastRun->setFont(HalvexFont::system(10));
        m_lastRun->setColor(HalvexToken::textMuted());
        m_lastRun->setText(QStringLiteral("尚未执行"));
    }
}

void LauncherDetailDrawer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Refreshes on show because the minute clock's first tick comes a full interval after start(),
    // and the phrase must be current at once.
    refresh();
    m_lastRunClock.start();
}

void LauncherDetailDrawer::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // The clock runs only while the drawer is visible, so a hidden drawer does no periodic work.
    m_lastRunClock.stop();
}

void LauncherDetailDrawer::rebuildSteps() {
    // A fresh list widget is built each time and handed to the scroll view; m_rows is cleared
    // first so it only ever holds the current rows.
    const std::optional<LauncherAction> action = actionWithID(m_catalog, m_actionID);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(12, 0, 12, 24);
    column->setSpacing(8);
    m_rows.clear();
    if (action) {
        // Rows are numbered from 1 in the action's step order.
        int number = 1;
        for (const LauncherStep &step : action->steps) {
            auto *row = new LauncherStepRow(number++, step);
            const QString stepID = step.id;
            connect(row, &LauncherStepRow::toggleRequested, this,
                    [this, stepID] { m_catalog.toggleStep(m_actionID, stepID); });
            connect(row, &LauncherStepRow::copyRequested, this, [this](const QString &command) {
                Q_EMIT copyRequested(command, QStringLiteral("已复制命令"));
            });
            column->addWidget(row);
            m_rows.append(row);
        }
    }
    // The trailing stretch packs the rows against the top when they are shorter than the view.
    column->addStretch(1);
    m_steps->setContent(list);
    // New rows start with the catalog's current check state.
    refreshChecks();
}

void LauncherDetailDrawer::refreshChecks() {
    // A row is checked when the catalog's set holds the key built from this action's id and the
    // row's step id.
    for (LauncherStepRow *row : m_rows)
        row->setChecked(
            m_catalog.checkedStepIDs().contains(LauncherCatalog::checkKey(m_actionID, row->step().id)));
}

void LauncherDetailDrawer::paintTrigger(QPainter &painter, const QRectF &rect) {
    const std::optional<LauncherAction> action = actionWithID(m_catalog, m_actionID);
    // With no action there is nothing to draw; the card is hidden in that case anyway.
    if (!action) return;
    const bool busy = triggerBusy();
    QPainterPath shape;
    shape.addRoundedRect(rect, 10, 10);
    // A busy bar is dimmed to 0.55 opacity instead of 0.92.
    painter.fillPath(shape, withOpacity(HalvexToken::signal(), busy ? 0.55 : 0.92));

    const QFont font = HalvexFont::system(13, HalvexFont::Semibold);
    const bool sop = action->protocolKind == LauncherProtocol::sopOnly;
    const QString title = busy  ? QStringLiteral("执行中…")
                          : sop ? QStringLiteral("核对步骤并就绪")
                                : QStringLiteral("立即触发");
    const qreal iconSide = busy ? 14 : SymbolIcon::sideFor(12);
    const qreal textWidth = std::ceil(QFontMetricsF(font).horizontalAdvance(title));
    // The icon, an 8-wide gap and the text are centred as one group. For example, with the rect
    // centred at x = 170, a 14 icon and 60 of text, left = 170 − 82/2 = 129; the icon spans
    // 129–143 and the text starts at 151.
    const qreal left = rect.center().x() - (iconSide + 8 + textWidth) / 2;
    const QRectF icon(left, rect.center().y() - iconSide / 2, iconSide, iconSide);
    if (busy) {
        painter.save();
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        // Angles are in 1/16 degree. The start angle is negated so the arc turns clockwise, since
        // Qt's positive direction is counter-clockwise. A 270° span leaves a 90° gap, and the
        // 1-pixel inset keeps the 2-wide pen inside the icon square.
        painter.drawArc(icon.adjusted(1, 1, -1, -1), int(-m_spinAngle * 16), 270 * 16);
        painter.restore();
    } else {
        SymbolIcon::paint(painter, icon, sop ? QStringLiteral("checklist") : QStringLiteral("bolt.fill"), 12,
                          Qt::white, SymbolWeight::Bold);
    }
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text box is the rounded-up advance plus 1, so the measured title fits without clipping.
    painter.drawText(QRectF(icon.right() + 8, rect.top(), textWidth + 1, rect.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, title);
}
