/*
 * Draws a floating panel: a search field with hint and refresh button, a project list, and a
 * detail dock for the selected project. setModel takes a whole Model and redraws from it through
 * fillList, fillDock and relayout. User input goes out through the actions callbacks, each run
 * only if it is set. relayout also masks the widget so only its visible parts take the pointer.
 */
#include "PlainHUDOverlay.h"

#include "Theme/HalvexTheme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int columnWidth = 280;
constexpr int rowHeight = 26;
constexpr int dockHeight = 132;

QString css(const QColor &color) {
    // HexArgb keeps the alpha channel, so translucent theme colors stay translucent in the style
    // sheets.
    return color.name(QColor::HexArgb);
}

QString rowText(const GitProject &project) {
    // For example, "core" at "Lab", dirty and 2 commits ahead, reads "core · Lab  ●  ↑2". Zero
    // counts add nothing.
    QString text = project.name + QStringLiteral(" · ") + project.placeLabel;
    if (project.isDirty) text += QStringLiteral("  ●");
    if (project.aheadCount > 0) text += QStringLiteral("  ↑%1").arg(project.aheadCount);
    if (project.behindCount > 0) text += QStringLiteral("  ↓%1").arg(project.behindCount);
    return text;
}

// Clears the hover when the pointer leaves the list.
class LeaveWatcher : public QObject {
  public:
    LeaveWatcher(std::function<void()> onLeave, QObject *parent)
        : QObject(parent), m_onLeave(std::move(onLeave)) {}

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Leave) m_onLeave();
        // The filter returns false so the Leave event still reaches the viewport.
        return false;
    }

  private:
    std::function<void()> m_onLeave;
};
} // namespace

PlainHUDOverlay::PlainHUDOverlay(QWidget *parent)
    : QWidget(parent), m_search(new QLineEdit(this)), m_hint(new QLabel(this)),
      m_refresh(new QPushButton(QStringLiteral("刷新"), this)), m_list(new QListWidget(this)),
      m_dock(new QFrame(this)), m_dockTitle(new QLabel(m_dock)), m_dockCommits(new QLabel(m_dock)) {
    const QString panel = QStringLiteral("background:%1;color:%2;border:1px solid %3;border-radius:6px;")
                              .arg(css(HalvexTheme::contentBackgroundPure()), css(HalvexToken::textPrimary()),
                                   css(HalvexToken::borderSoft()));
    m_search->setPlaceholderText(QStringLiteral("搜索基地"));
    m_search->setAccessibleName(QStringLiteral("搜索基地"));
    m_search->setStyleSheet(QStringLiteral("QLineEdit{%1padding:4px 8px;}").arg(panel));
    m_hint->setStyleSheet(QStringLiteral("color:%1;").arg(css(HalvexToken::iceCyan())));
    m_refresh->setAccessibleName(QStringLiteral("刷新"));
    m_refresh->setStyleSheet(QStringLiteral("QPushButton{%1padding:2px 10px;}").arg(panel));
    m_list->setAccessibleName(QStringLiteral("POI 基地落点"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListWidget{%1}").arg(panel));
    m_dock->setObjectName(QStringLiteral("dock"));
    m_dock->setAccessibleName(QStringLiteral("详情"));
    m_dock->setStyleSheet(
        QStringLiteral("QFrame#dock{%1} QLabel{color:%2;border:none;background:transparent;}")
            .arg(panel, css(HalvexToken::textPrimary())));
    QFont titleFont = m_dockTitle->font();
    titleFont.setPointSizeF(15);
    titleFont.setBold(true);
    m_dockTitle->setFont(titleFont);
    m_dockCommits->setAccessibleName(QStringLiteral("最近提交"));
    m_dockCommits->setTextFormat(Qt::PlainText);
    m_dockTitle->setTextFormat(Qt::PlainText);

    auto *dockLayout = new QVBoxLayout(m_dock);
    dockLayout->setContentsMargins(12, 10, 12, 10);
    auto *header = new QHBoxLayout;
    header->addWidget(m_dockTitle, 1);
    // Each dock button is added to the header after the title, which has stretch 1, so the buttons
    // line up at the right in call order.
    const auto button = [&](const QString &title, std::function<void()> action) {
        auto *b = new QPushButton(title, m_dock);
        b->setAccessibleName(title);
        b->setStyleSheet(QStringLiteral("QPushButton{%1padding:2px 10px;}").arg(panel));
        connect(b, &QPushButton::clicked, this, std::move(action));
        header->addWidget(b);
    };
    // The callback is a pointer to an Actions member. The click does nothing unless a project is
    // selected and that callback is set, and it then receives the selected project.
    const auto withSelected = [this](auto PlainHUDOverlay::Actions::*callback) {
        return [this, callback] {
            if (m_model.selectedProject && actions.*callback) (actions.*callback)(*m_model.selectedProject);
        };
    };
    button(QStringLiteral("访达"), withSelected(&Actions::onReveal));
    button(QStringLiteral("远程"), withSelected(&Actions::onRemote));
    button(QStringLiteral("Cursor"), withSelected(&Actions::onOpenCursor));
    button(QStringLiteral("终端"), withSelected(&Actions::onOpenTerminal));
    button(QStringLiteral("复制远程"), withSelected(&Actions::onCopyRemote));
    button(QStringLiteral("关闭"), [this] {
        if (actions.onClearSelection) actions.onClearSelection();
    });
    dockLayout->addLayout(header);
    dockLayout->addWidget(m_dockCommits, 1);

    // textEdited fires only for user typing, not for setText, so setModel writing the search text
    // does not echo back into setSearchText.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (actions.setSearchText) actions.setSearchText(text);
        if (actions.onSearchValidate) actions.onSearchValidate(text);
    });
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (actions.onRefresh) actions.onRefresh();
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // projectAt bounds-checks the row, so a click on an item outside the model's project list
        // is dropped.
        if (const GitProject *project = projectAt(m_list->row(item)); project && actions.onSelect)
            actions.onSelect(*project);
    });
    connect(m_list, &QListWidget::itemEntered, this, [this](QListWidgetItem *item) {
        if (const GitProject *project = projectAt(m_list->row(item)); project && actions.onHoverList)
            actions.onHoverList(project->id);
    });
    // itemEntered reports hovering over a row, but nothing reports leaving the list. This filter
    // sends nullopt when the pointer leaves the viewport.
    m_list->viewport()->installEventFilter(new LeaveWatcher(
        [this] {
            if (actions.onHoverList) actions.onHoverList(std::nullopt);
        },
        this));
    setModel(m_model);
    // relayout runs here directly, so the visibility, geometry and mask match the initial model.
    relayout();
}

const GitProject *PlainHUDOverlay::projectAt(int row) const {
    return row >= 0 && row < m_model.projects.size() ? &m_model.projects[row] : nullptr;
}

void PlainHUDOverlay::setModel(const Model &model) {
    // An equal model is skipped only while the list also has one row per project. A list out of
    // step is still refilled.
    if (model == m_model && m_list->count() == model.projects.size()) return;
    // The old model is kept so the focus tokens can be compared. Focus is taken or given up only
    // when a token's value changes, not when the same model is sent again.
    const Model old = std::exchange(m_model, model);
    // The text is written only when it differs, so a model echoing what was just typed does not
    // reset the field.
    if (m_search->text() != model.searchText) m_search->setText(model.searchText);
    m_hint->setText(model.searchHint.value_or(QString()));
    if (model.searchFocusToken != old.searchFocusToken) m_search->setFocus(Qt::ShortcutFocusReason);
    if (model.searchResignToken != old.searchResignToken && m_search->hasFocus()) m_search->clearFocus();
    fillList();
    fillDock();
    relayout();
}

void PlainHUDOverlay::fillList() {
    // Items are recreated only when the row count changes. Otherwise the existing items are
    // retexted in place.
    if (m_list->count() != m_model.projects.size()) {
        m_list->clear();
        for (int i = 0; i < m_model.projects.size(); ++i)
            m_list->addItem(QString());
    }
    for (int i = 0; i < m_model.projects.size(); ++i) {
        const GitProject &project = m_model.projects[i];
        QListWidgetItem *item = m_list->item(i);
        item->setText(rowText(project));
        item->setSizeHint(QSize(columnWidth - 8, rowHeight));
        QFont font = m_list->font();
        font.setBold(project.id == m_model.selectedID);
        item->setFont(font);
        // Rows other than the hovered one get QColor(), which replaces any earlier hover fill.
        item->setBackground(project.id == m_model.listHoverID ? HalvexTheme::selectionFillActive()
                                                              : QColor());
    }
}

void PlainHUDOverlay::fillDock() {
    const std::optional<GitProject> &project = m_model.selectedProject;
    m_dock->setVisible(project.has_value());
    if (!project) return;
    m_dockTitle->setText(project->name);
    QStringList lines{project->path + QStringLiteral("  ·  ") + project->branch};
    // When there are no recent commits but a last commit exists, the dock shows that one commit.
    // Otherwise it shows at most the first three recent commits.
    const QList<GitCommit> commits = project->recentCommits.isEmpty() && project->lastCommit
                                         ? QList{*project->lastCommit}
                                         : project->recentCommits.mid(0, 3);
    for (const GitCommit &commit : commits)
        lines << commit.hash + QStringLiteral("  ") + commit.subject;
    if (commits.isEmpty())
        lines << (m_model.detailGitLoading ? QStringLiteral("读取提交…")
                  : project->gitRootPath   ? QStringLiteral("暂无提交记录")
                                         : QStringLiteral("该目录下未发现 Git 仓库（已扫一层/二层子目录）"));
    m_dockCommits->setText(lines.join(u'\n'));
}

void PlainHUDOverlay::resizeEvent(QResizeEvent *) {
    relayout();
}

void PlainHUDOverlay::relayout() {
    const int left = m_model.chromeLeading;
    m_search->setVisible(m_model.revealTop);
    m_hint->setVisible(m_model.revealTop && m_model.searchHint.has_value());
    m_refresh->setVisible(m_model.revealTop);
    m_list->setVisible(m_model.revealLists && m_model.projectsExpanded);
    m_search->setGeometry(left, 10, columnWidth, 30);
    m_hint->setGeometry(left, 42, columnWidth - 90, 20);
    m_refresh->setGeometry(left + columnWidth - 80, 44, 80, 24);
    // The row count is at least 1, so an empty list still gets room for one row.
    const int rows = std::max<int>(int(m_model.projects.size()), 1);
    // For example, with a maximum of 300 and 5 projects, the height is min(300, 5 × 26 + 8 = 138)
    // = 138. With a maximum of 50 and 20 projects, the floor raises the cap to 80, and min(80,
    // 528) = 80.
    const int listHeight =
        int(std::min<qreal>(std::max<qreal>(m_model.maxListHeight, 80), rows * rowHeight + 8));
    m_list->setGeometry(left, 74, columnWidth, listHeight);
    const int right = m_model.selectedID ? 20 : 14;
    // The dock sits 14 px above the bottom edge and is never narrower than 200 px. Its right
    // margin is 20 when a project is selected and 14 otherwise.
    m_dock->setGeometry(left, height() - 14 - dockHeight, std::max(width() - left - right, 200), dockHeight);

    // Only the parts take the pointer; everywhere else the map gets it.
    QRegion region;
    for (QWidget *part :
         {static_cast<QWidget *>(m_search), static_cast<QWidget *>(m_hint), static_cast<QWidget *>(m_refresh),
          static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_dock)})
        if (!part->isHidden()) region += part->geometry();
    // An empty region would leave the widget unmasked and catching every click, so a 1×1 mask is
    // used instead.
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}
