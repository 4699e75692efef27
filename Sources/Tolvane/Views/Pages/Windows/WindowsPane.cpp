/*
 * Keeps the switcher's page in step with the window catalog. Catalog signals drive three
 * refreshes: listChanged rebuilds the cards and carries the selection across rescans,
 * updateContent picks the spinner, empty view or grid, and updateBanner shows at most one
 * permission banner. The switcher's selected index is what counts as the selection.
 * followSelection copies it onto the cards and records the selected window's id, and the next
 * rescan uses that id to find the window again. The keyboard hook runs only between showEvent and
 * hideEvent.
 */
#include "WindowsPane.h"

#include "Services/AppNotifications.h"
#include "Services/Log.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/ActivitySpinner.h"
#include "Views/Kit/AdaptiveGridScroll.h"
#include "Views/Kit/EmptyStateView.h"
#include "Views/Pages/Windows/AccessibilityBanner.h"
#include "Views/Pages/Windows/SwitcherHintBar.h"
#include "Views/Pages/Windows/TitlePermissionBanner.h"
#include "Views/Pages/Windows/WindowCard.h"
#include "Views/Pages/Windows/WindowListBanner.h"

#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

WindowsPane::WindowsPane(WindowCatalog &catalog, SwitcherController &switcher,
                         AppNotifications &notifications, MotionGate &gate, IconLoader &icons,
                         const SessionProfile &session, QWidget *parent)
    : QWidget(parent), m_catalog(catalog), m_switcher(switcher), m_icons(icons), m_hook(switcher, catalog),
      m_accessibilityBanner(new AccessibilityBanner(this)), m_titleBanner(new TitlePermissionBanner(this)),
      m_windowListBanner(new WindowListBanner(session, this)), m_focusStrip(new QLabel(this)),
      m_hints(new SwitcherHintBar(this)), m_stack(new QStackedLayout),
      m_spinner(
          new ActivitySpinner(gate, QStringLiteral("正在读取窗口…"), HalvexToken::textSecondary(), this)),
      m_empty(new EmptyStateView(QStringLiteral("macwindow.on.rectangle"), this)),
      m_grid(new AdaptiveGridScroll(240, 340, 12, 20, WindowCard::bleed, this)) {
    // The fixed rows sit above the stack, which gets all the stretch, so the banners, focus strip
    // and hints keep their natural heights.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_accessibilityBanner);
    column->addWidget(m_titleBanner);
    column->addWidget(m_windowListBanner);
    column->addWidget(m_focusStrip);
    column->addWidget(m_hints);
    column->addLayout(m_stack, 1);
    // The order spinner, empty, grid must match Content's order loading, empty, grid, because
    // updateContent selects the page with int(m_content).
    m_stack->addWidget(m_spinner);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_grid);

    m_focusStrip->setTextFormat(Qt::PlainText); // it names other programs' windows
    m_focusStrip->setFont(HalvexFont::system(11));
    m_focusStrip->setWordWrap(true);
    m_focusStrip->setContentsMargins(20, 8, 20, 8);
    m_focusStrip->setAutoFillBackground(true);
    QPalette strip = m_focusStrip->palette();
    strip.setColor(QPalette::Window, withOpacity(HalvexToken::iceCyan(), 0.08));
    strip.setColor(QPalette::WindowText, HalvexToken::textSecondary());
    m_focusStrip->setPalette(strip);

    connect(m_accessibilityBanner, &AccessibilityBanner::onAuthorize, &m_catalog,
            &WindowCatalog::requestAccessibilityTrust);
    connect(m_titleBanner, &TitlePermissionBanner::onRecheck, &m_catalog,
            &WindowCatalog::requestScreenCaptureTrust);
    connect(m_titleBanner, &TitlePermissionBanner::onAccessibility, &m_catalog,
            &WindowCatalog::requestAccessibilityTrust);
    connect(m_windowListBanner, &WindowListBanner::onRecheck, &m_catalog,
            &WindowCatalog::requestScreenCaptureTrust);

    // A new search starts at the first card; a rescan keeps the selection on its window.
    connect(&m_catalog, &WindowCatalog::searchTextChanged, this, [this] { m_switcher.setSelectedIndex(0); });
    // A search change fires both this and searchTextChanged, and listChanged tells the two apart
    // by comparing the search text with m_cardsSearch.
    connect(&m_catalog, &WindowCatalog::filteredWindowsChanged, this, &WindowsPane::listChanged);
    connect(&m_catalog, &WindowCatalog::isLoadingChanged, this, &WindowsPane::updateContent);
    // The first scan may change no flag yet decide that no list can be read.
    connect(&m_catalog, &WindowCatalog::isLoadingChanged, this, &WindowsPane::updateBanner);
    connect(&m_catalog, &WindowCatalog::isAccessibilityTrustedChanged, this, &WindowsPane::updateBanner);
    connect(&m_catalog, &WindowCatalog::canReadCGWindowNamesChanged, this, &WindowsPane::updateBanner);
    connect(&m_catalog, &WindowCatalog::isScreenCaptureTrustedChanged, this, &WindowsPane::updateBanner);
    connect(&m_catalog, &WindowCatalog::lastFocusMessageChanged, this, &WindowsPane::updateFocusMessage);
    m_hints->setSummonKey(m_switcher.summonKeyText());
    connect(&m_switcher, &SwitcherController::isArmedChanged, this,
            [this] { m_hints->setSummonKey(m_switcher.summonKeyText()); });
    // While listChanged is rebuilding, setSelectedIndex calls would reach here halfway through.
    // listChanged runs followSelection itself once the cards match the list.
    connect(&m_switcher, &SwitcherController::selectedIndexChanged, this, [this] {
        if (!m_rebuilding) followSelection(true);
    });

    // A summon ends with a fresh list; the page says so once it has drawn it.
    connect(&notifications, &AppNotifications::halvexSummonSwitcher, this, [this] {
        m_summonPending = true;
        update();
    });

    // Recording the search before the first build makes the next filteredWindowsChanged with the
    // same text count as a rescan.
    m_cardsSearch = m_catalog.searchText();
    rebuildCards();
    // Starting m_count at the built count means keepSelectionInRange clamps only when a later list
    // changes the number of cards.
    m_count = int(m_cards.size());
    rememberSelectedWindow();
    updateContent();
    updateBanner();
    updateFocusMessage();
}

// Checks run in order and the first match wins. For example, with accessibility in use, a scan
// done and screen capture not trusted, the result is noWindowList, whatever the accessibility
// grant says.
WindowsPane::Banner WindowsPane::banner() const {
    // Wayland backends get titles and switching from the compositor, or nothing a grant could add.
    if (!m_catalog.usesAccessibility())
        return m_catalog.isScreenCaptureTrusted() ? Banner::none : Banner::noWindowList;
    // An X11 window manager without the client list: no grant helps, it says why.
    if (m_catalog.hasScanned() && !m_catalog.isScreenCaptureTrusted()) return Banner::noWindowList;
    // Nothing is claimed missing before the grant has been read.
    if (!m_catalog.isAccessibilityTrustKnown() || m_catalog.isAccessibilityTrusted()) return Banner::none;
    return m_catalog.canReadCGWindowNames() ? Banner::accessibility : Banner::titles;
}

QList<WindowCard *> WindowsPane::cards() const {
    QList<WindowCard *> cards;
    // The cast holds because rebuildCards fills the grid only with m_cards' widgets, which are
    // WindowCards.
    for (QWidget *cell : m_grid->cells())
        cards.append(static_cast<WindowCard *>(cell));
    return cards;
}

QString WindowsPane::focusMessage() const {
    return m_focusStrip->isHidden() ? QString() : m_focusStrip->text();
}

void WindowsPane::rebuildCards() {
    const QList<OpenWindowItem> windows = m_catalog.filteredWindows();
    for (qsizetype p = 0; p < windows.size(); ++p) {
        const OpenWindowItem &item = windows.at(p);
        // take removes the card already keyed by this window's id, so a window that stays in the
        // list keeps its widget. append puts it back in the new list order.
        WindowCard *card = m_cards.take(item.id);
        if (card) {
            card->setItem(item);
        } else {
            card = new WindowCard(item, m_icons);
            // Selecting first: the highlight moves even when the window has gone.
            connect(card, &QAbstractButton::clicked, this, [this, card] {
                const int index = int(cards().indexOf(card));
                if (index < 0) return;
                m_switcher.activateIndex(index);
            });
        }
        // Positions 0 to 8 get slots 1 to 9, and position 9 onward gets none. For example, the
        // tenth card has no badge and no Ctrl mark.
        card->setSlot(p < 9 ? std::optional<int>(int(p) + 1) : std::nullopt);
        card->setSelected(p == m_switcher.selectedIndex());
        m_cards.append(item.id, card);
    }
    m_cards.settle();
    m_grid->setCells(m_cards.widgets());
    // The hint bar counts the filtered windows, so a search shows how many match rather than how
    // many are open.
    m_hints->setCount(int(windows.size()));
}

void WindowsPane::listChanged() {
    // A rescan (same search) keeps the selection on the window it was on, wherever that window
    // now is, so Return brings forward what is highlighted; only when that window has gone does
    // the selection stay at its place, clamped to the list.
    const bool rescan = m_catalog.searchText() == m_cardsSearch;
    m_cardsSearch = m_catalog.searchText();
    const int before = m_switcher.selectedIndex();
    m_rebuilding = true;
    // For example, suppose the selection was on window 42 at index 3 and the rescan moved it to
    // index 5. The loop sets 5, and followSelection scrolls there because the index changed.
    if (rescan && m_selectedWindow) {
        const QList<OpenWindowItem> windows = m_catalog.filteredWindows();
        for (qsizetype p = 0; p < windows.size(); ++p)
            if (windows.at(p).id == *m_selectedWindow) m_switcher.setSelectedIndex(int(p));
    }
    rebuildCards();
    // Runs after rebuildCards, because the range it clamps to is the grid's new cell count.
    keepSelectionInRange();
    m_rebuilding = false;
    // Scrolling happens only when the index moved, so a rescan that leaves the highlight in place
    // does not jump the view.
    followSelection(m_switcher.selectedIndex() != before);
    updateContent();
}

void WindowsPane::rememberSelectedWindow() {
    // This reads the grid rather than the catalog, so it names the window whose card is actually
    // at the selected index. It must run after setCells.
    const QList<QWidget *> cells = m_grid->cells();
    const int selected = m_switcher.selectedIndex();
    m_selectedWindow = selected >= 0 && selected < cells.size()
                           ? std::optional(static_cast<WindowCard *>(cells.at(selected))->item().id)
                           : std::nullopt;
}

void WindowsPane::keepSelectionInRange() {
    const int count = int(m_grid->cells().size());
    // This only clamps when the card count changed. For example, after shrinking from 10 to 6
    // cards, an index of 8 is pulled into range, while an unchanged count leaves the index alone.
    if (count == m_count) return;
    m_count = count;
    m_switcher.clampSelection(count);
}

void WindowsPane::followSelection(bool scroll) {
    const QList<WindowCard *> all = cards();
    const int selected = m_switcher.selectedIndex();
    for (int p = 0; p < all.size(); ++p)
        all.at(p)->setSelected(p == selected);
    rememberSelectedWindow();
    // The bounds check skips scrolling for an empty grid or a selection of -1.
    if (scroll && selected >= 0 && selected < all.size()) m_grid->centreOn(all.at(selected));
}

void WindowsPane::updateContent() {
    // The spinner shows only while a load is running with no windows known yet. A rescan over an
    // existing list keeps the grid or empty view on screen.
    if (m_catalog.isLoading() && m_catalog.windows().isEmpty())
        m_content = Content::loading;
    else if (m_grid->cells().isEmpty())
        m_content = Content::empty;
    else
        m_content = Content::grid;
    // The untrimmed text decides: blanks alone are a search too.
    m_empty->setTexts(QStringLiteral("没有可显示的窗口"), m_catalog.searchText().isEmpty()
                                                              ? QStringLiteral("打开一些应用窗口后再刷新")
                                                              : QStringLiteral("换个关键词试试"));
    m_stack->setCurrentIndex(int(m_content));
}

void WindowsPane::updateBanner() {
    const Banner shown = banner();
    m_accessibilityBanner->setVisible(shown == Banner::accessibility);
    m_titleBanner->setVisible(shown == Banner::titles);
    m_windowListBanner->setVisible(shown == Banner::noWindowList);
}

void WindowsPane::updateFocusMessage() {
    const std::optional<QString> &message = m_catalog.lastFocusMessage();
    // With no message the strip is hidden and left empty, and focusMessage reports an empty string
    // for it.
    m_focusStrip->setText(message.value_or(QString()));
    m_focusStrip->setVisible(message.has_value());
}

void WindowsPane::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The switcher keys are live only while the page is shown.
    m_hook.start();
    // This clamps on every show, whatever m_count says, because the selection may have been moved
    // while the page was hidden.
    m_switcher.clampSelection(int(m_grid->cells().size()));
}

void WindowsPane::hideEvent(QHideEvent *event) {
    // Stopping the hook before the base hide keeps the switcher keys from acting on a page that is
    // going away.
    m_hook.stop();
    QWidget::hideEvent(event);
}

void WindowsPane::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvexTheme::contentBackground());
    // The flag is cleared on the first paint after a summon, so each summon logs once, with the
    // card count as drawn.
    if (m_summonPending) {
        m_summonPending = false;
        qCInfo(lcTolvane) << "switcher shown:" << m_grid->cells().size() << "windows";
    }
}
