/*
 * Builds the page toolbar row: a title label, an expanding spacer, then an exclusive group of
 * checkable segment buttons, the search field and the refresh button, all right-aligned. The
 * optional pieces start hidden and appear through their setters. User input leaves as signals
 * (segmentPicked, searchTextEdited) or as notifications posted on the shared AppNotifications
 * object, which can also ask this bar to focus its field.
 */
#include "ToolbarChrome.h"

#include "Services/AppNotifications.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Shell/ToolbarRefreshButton.h"
#include "Views/Shell/ToolbarSearchField.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

ToolbarChrome::ToolbarChrome(AppNotifications &notifications, QWidget *parent)
    : QWidget(parent), m_title(new QLabel(this)), m_segments(new QWidget(this)),
      m_segmentGroup(new QButtonGroup(this)), m_search(new ToolbarSearchField(this)),
      m_refresh(new ToolbarRefreshButton(this)) {
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 16, 0);
    row->setSpacing(12);

    m_title->setFont(HalvexFont::system(15, HalvexFont::Semibold));
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, HalvexToken::textPrimary());
    m_title->setPalette(titlePalette);
    row->addWidget(m_title);
    row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *segmentRow = new QHBoxLayout(m_segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    for (HalvexSegment segment : HalvexSegments::allCases) {
        auto *button = new QPushButton(HalvexSegments::title(segment), m_segments);
        button->setCheckable(true);
        button->setFont(HalvexFont::system(12));
        // Each button's id is its segment's integer value, so idClicked's id converts straight
        // back to the segment, and button(int(segment)) finds it again in setSegment.
        m_segmentGroup->addButton(button, int(segment));
        segmentRow->addWidget(button);
    }
    m_segmentGroup->setExclusive(true);
    m_segmentGroup->button(int(HalvexSegment::overview))->setChecked(true);
    m_segments->setMaximumWidth(280);
    m_segments->hide();
    // idClicked fires for user clicks only, so setSegment's setChecked does not re-emit
    // segmentPicked.
    connect(m_segmentGroup, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT segmentPicked(HalvexSegment(id)); });
    row->addWidget(m_segments);

    m_search->hide();
    row->addWidget(m_search);
    connect(m_search->lineEdit(), &QLineEdit::textEdited, this, &ToolbarChrome::searchTextEdited);
    connect(m_search->lineEdit(), &QLineEdit::returnPressed, this,
            [&notifications] { Q_EMIT notifications.halvexSwitcherSubmitSearch(); });

    m_refresh->hide();
    row->addWidget(m_refresh);
    connect(m_refresh, &QAbstractButton::clicked, this, [this] {
        if (m_refreshAction) m_refreshAction();
    });

    // Only the bar on screen answers; the others stay out of the way.
    connect(&notifications, &AppNotifications::halvexFocusWindowSearch, this, [this] {
        // isVisibleTo(window()) is true only while every ancestor up to the window is shown, and
        // focusSearch still does nothing when this bar has no search field.
        if (isVisibleTo(window())) focusSearch();
    });
}

void ToolbarChrome::setTitle(const QString &title) {
    m_title->setText(title);
    setAccessibleName(title);
}

QString ToolbarChrome::title() const {
    return m_title->text();
}

void ToolbarChrome::setSearchText(const QString &text) {
    // Comparing first leaves the cursor and selection alone when the owner pushes back the text
    // the user just typed.
    if (m_search->lineEdit()->text() != text) m_search->lineEdit()->setText(text);
}

QString ToolbarChrome::searchText() const {
    return m_search->lineEdit()->text();
}

void ToolbarChrome::setSearchPlaceholder(const QString &placeholder) {
    m_search->lineEdit()->setPlaceholderText(placeholder);
    m_search->lineEdit()->setAccessibleName(placeholder);
    // An empty placeholder doubles as "no search on this page", and the whole group hides.
    m_search->setVisible(!placeholder.isEmpty());
}

bool ToolbarChrome::hasSearchField() const {
    // isHidden reads the explicit hidden flag, so the answer holds even before the bar has been
    // shown, when isVisible would still be false.
    return !m_search->isHidden();
}

void ToolbarChrome::setShowSegment(bool show) {
    m_segments->setVisible(show);
}

void ToolbarChrome::setSegment(HalvexSegment segment) {
    m_segmentGroup->button(int(segment))->setChecked(true);
}

void ToolbarChrome::setRefreshAction(std::function<void()> action) {
    m_refreshAction = std::move(action);
    // An empty std::function converts to false, so clearing the action also hides the button, and
    // the click handler checks again before calling.
    m_refresh->setVisible(bool(m_refreshAction));
}

void ToolbarChrome::setRefreshHelp(const QString &help) {
    m_refresh->setToolTip(help);
    m_refresh->setAccessibleName(help);
}

void ToolbarChrome::setFocusSearchToken(int token) {
    // Same token: nothing. A new token before the first show is only recorded, so the bar does not
    // take the focus for it when it appears.
    if (token == m_focusToken) return;
    m_focusToken = token;
    if (m_shownOnce) focusSearch();
}

bool ToolbarChrome::searchFocused() const {
    return m_search->searchFocused();
}

QLineEdit *ToolbarChrome::searchLineEdit() const {
    return m_search->lineEdit();
}

void ToolbarChrome::focusSearch() {
    if (hasSearchField()) m_search->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void ToolbarChrome::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_shownOnce = true;
}

void ToolbarChrome::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // A 94% opaque canvas fill, then a 1-pixel hairline along the bottom row that separates the
    // bar from the page below.
    painter.fillRect(rect(), withOpacity(HalvexToken::canvas(), 0.94));
    painter.fillRect(QRectF(0, height() - 1, width(), 1), HalvexTheme::hairline());
}
