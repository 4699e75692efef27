/*
 * Lists the project catalog's root folders as rows and edits that list through the catalog.
 * addRoot and removeRoot never touch widgets: they write a new list with setRoots and rely on
 * rootsChanged to call rebuild, which also runs on every show. rebuild takes a fresh snapshot of
 * path, tag and existence, skips the work when it matches m_rows, and otherwise replaces every row
 * widget. The folder chooser is a non-modal dialog held in a QPointer, so a second click raises it
 * instead of opening another.
 */
#include "ProjectRootsCard.h"

#include "Services/GitProjectCatalog.h"
#include "Services/ProjectRoots.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/CardChrome.h"
#include "Views/Kit/HairlineDivider.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/SmallTintedButton.h"
#include "Views/Kit/TextLabel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

ProjectRootsCard::ProjectRootsCard(GitProjectCatalog &catalog, QWidget *parent)
    : QWidget(parent), m_catalog(catalog), m_list(new QVBoxLayout),
      m_add(makeSmallTintedButton(QStringLiteral("添加目录…"), true, [this] { openChooser(); })) {
    QVBoxLayout *column = CardChrome::fillWithTitledCard(*this, QStringLiteral("项目目录"), 10);
    auto *explanation =
        new TextLabel(QStringLiteral("每个目录下的一级子文件夹都是一个项目；改动立即重新扫描。"),
                      HalvexFont::system(11), HalvexToken::textSecondary());
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    m_list->setSpacing(6);
    column->addLayout(m_list);
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_add);
    actions->addStretch(1);
    column->addLayout(actions);
    connect(&m_catalog, &GitProjectCatalog::rootsChanged, this, &ProjectRootsCard::rebuild);
    rebuild();
}

QFileDialog *ProjectRootsCard::chooser() const {
    return m_chooser;
}

// Finds the row by the root property set in rebuild, then its child named remove. Returns nullptr
// when no row carries the path, including while only the empty-list label is shown.
PaintedButton *ProjectRootsCard::removeButton(const QString &path) const {
    for (QWidget *row : m_rowWidgets)
        if (row->property("root").toString() == path)
            return row->findChild<PaintedButton *>(QStringLiteral("remove"));
    return nullptr;
}

void ProjectRootsCard::addRoot(const QString &path) {
    if (path.isEmpty()) return;
    QStringList roots = m_catalog.roots();
    // A path already in the list is appended again; the duplicate goes to setRoots as it is.
    roots.append(path);
    m_catalog.setRoots(roots);
}

void ProjectRootsCard::removeRoot(const QString &path) {
    QStringList roots = m_catalog.roots();
    // removeAll drops every copy of the path, so duplicates go away in one click.
    roots.removeAll(path);
    m_catalog.setRoots(roots);
}

void ProjectRootsCard::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    rebuild(); // a folder may have come or gone since
}

void ProjectRootsCard::openChooser() {
    if (m_chooser) {
        m_chooser->raise();
        return;
    }
    // Not the static helper: its own event loop would run inside this click. With a platform
    // theme (GNOME, KDE, the portal) this is the desktop's own chooser.
    m_chooser = new QFileDialog(window(), QStringLiteral("选择项目目录"), QDir::homePath());
    // The dialog deletes itself when closed, which nulls the QPointer, so the next click builds a
    // fresh chooser.
    m_chooser->setAttribute(Qt::WA_DeleteOnClose);
    m_chooser->setFileMode(QFileDialog::Directory);
    m_chooser->setOption(QFileDialog::ShowDirsOnly);
    m_chooser->setAcceptMode(QFileDialog::AcceptOpen);
    // Only an accepted choice reaches addRoot; cancelling emits no fileSelected.
    connect(m_chooser, &QFileDialog::fileSelected, this, &ProjectRootsCard::addRoot);
    m_chooser->open();
}

void ProjectRootsCard::rebuild() {
    const QString home = QDir::homePath();
    QList<Row> rows;
    for (const QString &root : m_catalog.roots())
        rows.append({root, ProjectRoots::tag(root, home), !QFileInfo(root).isDir()});
    const bool same = rows.size() == m_rows.size() &&
                      std::equal(rows.begin(), rows.end(), m_rows.begin(), [](const Row &a, const Row &b) {
                          return a.path == b.path && a.tag == b.tag && a.missing == b.missing;
                      });
    // The widget check forces the first build. With no roots at construction, both lists are empty
    // and same is true, yet the empty-list label doesn't exist yet. Later that label sits in
    // m_rowWidgets, so an unchanged empty list returns here.
    if (same && !m_rowWidgets.isEmpty()) return;
    m_rows = rows;
    // Later: the click that removed a root is still being handled by its row's button.
    for (QWidget *old : std::exchange(m_rowWidgets, {})) {
        // Removed from the layout and hidden now, so the old row vanishes at once even though its
        // deletion waits.
        m_list->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    if (m_rows.isEmpty()) {
        auto *none = new TextLabel(QStringLiteral("还没有项目目录：地图上不会有项目。"),
                                   HalvexFont::system(11), HalvexToken::textTertiary());
        m_list->addWidget(none);
        // Kept in m_rowWidgets so the next rebuild deletes it, and so an unchanged empty list
        // counts as already built.
        m_rowWidgets.append(none);
        return;
    }
    for (const Row &root : std::as_const(m_rows)) {
        auto *row = new QWidget;
        // Read back by removeButton to find this row.
        row->setProperty("root", root.path);
        row->setAccessibleName(root.path);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto *tag =
            new TextLabel(root.tag, HalvexFont::system(10, HalvexFont::Semibold), HalvexToken::iceCyan());
        tag->setBackground(HalvexToken::black(0.35), 4);
        tag->setBadgeMetrics(6, 20);
        line->addWidget(tag);
        // Shown as written: a folder name is outside text.
        auto *path = new TextLabel(QDir::toNativeSeparators(root.path), HalvexFont::mono(11),
                                   root.missing ? HalvexToken::textTertiary() : HalvexToken::textPrimary());
        path->setTextInteractionFlags(Qt::TextSelectableByMouse);
        path->setMinimumWidth(60);
        // An ignored width lets a long path shrink, down to 60 pixels, instead of widening the
        // card; the tooltip keeps the full path.
        path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        path->setToolTip(root.path);
        line->addWidget(path, 1);
        if (root.missing) {
            auto *missing = new TextLabel(
                QStringLiteral("缺失"), HalvexFont::system(10, HalvexFont::Semibold), HalvexToken::orange());
            missing->setBackground(withOpacity(HalvexToken::orange(), 0.12), 4);
            missing->setBadgeMetrics(6, 20);
            missing->setToolTip(QStringLiteral("这个目录不存在：创建它或移除这一项"));
            line->addWidget(missing);
        }
        PaintedButton *remove = makeSmallTintedButton(QStringLiteral("移除"), false,
                                                      [this, path = root.path] { removeRoot(path); });
        // The name that removeButton looks up.
        remove->setObjectName(QStringLiteral("remove"));
        remove->setAccessibleName(QStringLiteral("移除 ") + root.path);
        line->addWidget(remove);
        m_list->addWidget(row);
        m_rowWidgets.append(row);
    }
}
