/*
 * Builds the launcher page and wires it to the shared catalog. One column holds the top row
 * (category pills, search field and new-action button) above the content row (tile area and detail
 * drawer), and a ToastBanner shows the capsule message. The catalog holds the category, search
 * text, selection and status toast. The page keeps only the copy message, which capsuleText merges
 * with the catalog's status. The key monitor starts in showEvent and stops in hideEvent and in the
 * destructor, so its callbacks run only while the page is on screen.
 */
#include "LauncherPane.h"

#include "Services/LauncherCatalog.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Theme/SymbolIcon.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/ToastBanner.h"
#include "Views/Pages/Launcher/LauncherDetailDrawer.h"
#include "Views/Pages/Launcher/LauncherGlassCard.h"
#include "Views/Pages/Launcher/LauncherSearchField.h"
#include "Views/Pages/Launcher/LauncherTileArea.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Right margin shared by both rows; their left margin is m_leading, which setChromeLeading
// changes.
constexpr int trailingPadding = 14;
// Height of the pill card and the new-action button; the top row widget is 10 taller, matching its
// top margin of 10.
constexpr int rowHeight = 44;

QFont pillFont() {
    return HalvexFont::system(11, HalvexFont::Semibold);
}
} // namespace

// The key monitor gets four callbacks, in this order: focus the search, move the selection by a
// delta, fire the selection, and report whether the search has focus. They reach m_search, which
// makeTopRow sets later in this body; the monitor only starts in showEvent.
LauncherPane::LauncherPane(LauncherCatalog &catalog, MotionGate &gate, QWidget *parent)
    : QWidget(parent), m_catalog(catalog),
      m_keys({[this] { searchField()->setFocus(Qt::ShortcutFocusReason); },
              [this](int delta) { m_catalog.selectOffset(delta); }, [this] { fireSelected(); },
              [this] { return searchFocused(); }}),
      m_tiles(new LauncherTileArea(catalog, gate)), m_drawer(new LauncherDetailDrawer(catalog, gate)),
      m_capsule(nullptr) {
    setAccessibleName(QStringLiteral("启动器"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeTopRow());

    m_contentRow = new QHBoxLayout;
    m_contentRow->setContentsMargins(m_leading, 12, trailingPadding, 14);
    m_contentRow->setSpacing(12);
    // Stretch 1 gives all spare width to the tiles, while the drawer keeps its own size.
    m_contentRow->addWidget(m_tiles, 1);
    m_contentRow->addWidget(m_drawer);
    column->addLayout(m_contentRow, 1);

    // The capsule rises all the way from the bottom edge and leaves the way it came.
    m_capsule = new ToastBanner(this, {.slide = ToastBanner::bottomGap + ToastBanner::bannerHeight,
                                       .leaveMs = 180,
                                       .leaveCurve = QEasingCurve::OutCubic});
    // The drawer's copy requests go through copy, which fills the clipboard and sets the copy
    // message.
    connect(m_drawer, &LauncherDetailDrawer::copyRequested, this, &LauncherPane::copy);
    // A change of the catalog's status toast re-renders the capsule. Because the status wins in
    // capsuleText, it hides any copy message until it clears.
    connect(&m_catalog, &LauncherCatalog::statusToastChanged, this, &LauncherPane::refreshCapsule);
}

LauncherPane::~LauncherPane() {
    // The monitor's callbacks capture this, so they are stopped before the members go away.
    m_keys.stop();
}

// Called once from the constructor; besides returning the row widget, it sets m_topRow, m_pills,
// m_search and m_newAction.
QWidget *LauncherPane::makeTopRow() {
    auto *row = new QWidget;
    row->setFixedHeight(10 + rowHeight);
    m_topRow = new QHBoxLayout(row);
    m_topRow->setContentsMargins(m_leading, 10, trailingPadding, 0);
    m_topRow->setSpacing(10);

    auto *pills = new LauncherGlassCard;
    pills->setFixedHeight(rowHeight);
    pills->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(8, 0, 8, 0);
    pillRow->setSpacing(6);
    // Each pill's look reads the catalog's current category at paint time, so the pills keep no
    // selected state of their own.
    for (LauncherCategory category : LauncherCategories::allCases) {
        auto *pill = new PaintedButton(
            LauncherCategories::title(category),
            [this, category](QPainter &painter, const QRectF &rect, const PaintedButton &button) {
                const bool current = m_catalog.category() == category;
                // The 0.25 inset keeps the 0.5-wide stroke inside the button's rect.
                const QRectF shape = rect.adjusted(0.25, 0.25, -0.25, -0.25);
                QPainterPath capsule;
                capsule.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
                painter.fillPath(capsule, current ? HalvexToken::signalSoft() : HalvexToken::surface());
                painter.setPen(QPen(
                    current ? withOpacity(HalvexToken::signal(), 0.45) : HalvexToken::borderHairline(), 0.5));
                painter.drawPath(capsule);
                painter.setFont(pillFont());
                painter.setPen(current ? HalvexToken::signal() : HalvexToken::textSecondary());
                painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, button.text());
            });
        // Width is the text advance rounded up plus 20, which is 10 on each side; a title 27.3
        // wide gives a pill 48 wide.
        pill->setFixedSize(int(std::ceil(QFontMetricsF(pillFont()).horizontalAdvance(pill->text()))) + 20,
                           22);
        connect(pill, &QAbstractButton::clicked, this, [this, category] { m_catalog.setCategory(category); });
        pillRow->addWidget(pill);
        m_pills.append(pill);
    }
    // Since the looks read the category when painting, a category change only has to schedule a
    // repaint of every pill.
    connect(&m_catalog, &LauncherCatalog::categoryChanged, this, [this] {
        for (PaintedButton *pill : std::as_const(m_pills))
            pill->update();
    });
    m_topRow->addWidget(pills);
    // A flexible gap of at least 8 with the row's spacing on both sides (Qt adds it only on one).
    m_topRow->addSpacerItem(new QSpacerItem(8 + m_topRow->spacing(), 0, QSizePolicy::MinimumExpanding));

    m_search = new LauncherSearchField;
    QLineEdit *edit = m_search->lineEdit();
    // The field is seeded from the catalog. textEdited fires only for user edits and not for
    // setText, so the sync below does not echo back into the catalog.
    edit->setText(m_catalog.searchText());
    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_catalog.setSearchText(text); });
    connect(&m_catalog, &LauncherCatalog::searchTextChanged, this, [this] {
        // Comparing first avoids a setText, which would reset the cursor, when the change came
        // from typing in this field.
        if (searchField()->text() != m_catalog.searchText()) searchField()->setText(m_catalog.searchText());
    });
    m_topRow->addWidget(m_search);

    const QFont buttonFont = HalvexFont::system(11, HalvexFont::Semibold);
    m_newAction =
        new PaintedButton(QStringLiteral("新建动作"), [buttonFont](QPainter &painter, const QRectF &rect,
                                                                   const PaintedButton &button) {
            QPainterPath shape;
            shape.addRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), 12, 12);
            // Hover raises the fill from 0.92 to full opacity.
            painter.fillPath(shape, withOpacity(HalvexToken::signal(), button.isHovered() ? 1.0 : 0.92));
            painter.setPen(QPen(HalvexToken::white(0.12), 0.5));
            painter.drawPath(shape);
            const qreal icon = SymbolIcon::sideFor(11);
            SymbolIcon::paint(painter, QRectF(12, rect.center().y() - icon / 2, icon, icon),
                              QStringLiteral("plus"), 11, Qt::white, SymbolWeight::Bold);
            painter.setFont(buttonFont);
            painter.setPen(Qt::white);
            painter.drawText(rect.adjusted(12 + icon + 4, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             button.text());
        });
    m_newAction->setToolTip(QStringLiteral("新建动作（编排入口预留）"));
    // The width sums left padding 12, the icon side, a gap of 4, the rounded text advance and
    // right padding 12, the same offsets the look paints with.
    m_newAction->setFixedSize(
        int(12 + SymbolIcon::sideFor(11) + 4 +
            std::ceil(QFontMetricsF(buttonFont).horizontalAdvance(m_newAction->text())) + 12),
        rowHeight);
    connect(m_newAction, &QAbstractButton::clicked, this, [this] {
        const QString message = QStringLiteral("新建动作：后续接入本地编排文件");
        setCopyToast(message);
        // Clears the message only if it still contains "新建", so a copy message shown in the
        // meantime is left alone.
        QTimer::singleShot(newActionToastMs, this, [this] {
            if (m_copyToast && m_copyToast->contains(QStringLiteral("新建"))) setCopyToast(std::nullopt);
        });
    });
    m_topRow->addWidget(m_newAction);
    return row;
}

// Both rows take the new left margin; the top, right and bottom margins repeat the constructor's
// values.
void LauncherPane::setChromeLeading(int leading) {
    if (leading == m_leading) return;
    m_leading = leading;
    m_topRow->setContentsMargins(leading, 10, trailingPadding, 0);
    m_contentRow->setContentsMargins(leading, 12, trailingPadding, 14);
}

bool LauncherPane::searchFocused() const {
    return searchField()->hasFocus();
}

QLineEdit *LauncherPane::searchField() const {
    return m_search->lineEdit();
}

// Returns nullopt when neither message is set.
std::optional<QString> LauncherPane::capsuleText() const {
    if (m_catalog.statusToast()) return m_catalog.statusToast();
    return m_copyToast;
}

void LauncherPane::copy(const QString &text, const QString &message) {
    // setText replaces everything on the clipboard with this one plain text.
    QGuiApplication::clipboard()->setText(text);
    setCopyToast(message);
    // Clears after copyToastMs only if this message is still shown, so a newer copy gets its full
    // time. For example, copy A at 0 ms and copy B at 1000 ms: A's timer at 1400 finds B and
    // leaves it, and B clears at 2400.
    QTimer::singleShot(copyToastMs, this, [this, message] {
        if (m_copyToast == message) setCopyToast(std::nullopt);
    });
}

void LauncherPane::setCopyToast(const std::optional<QString> &text) {
    // Setting the same text is a no-op and skips the capsule refresh.
    if (text == m_copyToast) return;
    m_copyToast = text;
    refreshCapsule();
}

void LauncherPane::refreshCapsule() {
    m_capsule->setText(capsuleText());
}

void LauncherPane::fireSelected() {
    // Return does nothing when selectedIfShown yields no action.
    if (const std::optional<LauncherAction> action = m_catalog.selectedIfShown()) m_catalog.trigger(*action);
}

void LauncherPane::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Each show calls the catalog's start and re-arms the keys; hideEvent stops only the keys.
    m_catalog.start();
    m_keys.start();
}

void LauncherPane::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_keys.stop();
}

void LauncherPane::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvexToken::canvas());
    // A faint blue light from the top-trailing corner.
    const QPointF corner(width(), 0);
    // The gradient is centred on the top-right corner with radius 520 and focal radius 40. It goes
    // from the signal colour at 10% opacity down to transparent at 520 px.
    QRadialGradient light(corner, 520, corner, 40);
    light.setColorAt(0, withOpacity(HalvexToken::signal(), 0.10));
    light.setColorAt(1, Qt::transparent);
    painter.fillRect(rect(), light);
}
