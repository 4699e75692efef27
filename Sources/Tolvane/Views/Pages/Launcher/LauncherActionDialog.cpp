/*
 * A modal form for adding or editing one user launcher action. When editing, the constructor fills
 * the fields from the given action, and followKind shows or hides the target field to suit the
 * chosen kind. action() builds a LauncherAction from the fields on top of a copy of the edited
 * one. Fields the form does not show survive, and steps are matched by title. submit() hands the
 * result to the catalog's add or edit call and closes only when that call reports no failure.
 * Otherwise the failure text is shown in the dialog.
 */
#include "LauncherActionDialog.h"

#include "Services/LauncherCatalog.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/TextLabel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The two tags that mark an action's category; action() removes both and adds back at most one.
const QString comboTag = QStringLiteral("连招");
const QString sopTag = QStringLiteral("SOP");

// One row of kind-dependent text for the form. The order of the table is also the order of the
// kind combo box.
struct KindText {
    LauncherProtocol kind;
    const char *title;
    const char *target; // the field's label; empty: no field
    const char *placeholder;
};
const KindText kinds[] = {
    {LauncherProtocol::shell, "运行命令（Shell）", "命令", "make -C ~/src/app test"},
    {LauncherProtocol::shortcuts, "打开地址（Shortcuts）", "地址", "https://… 或 scheme://…"},
    {LauncherProtocol::kmMacro, "打开地址（KM Macro）", "地址", "kmtrigger://macro=…"},
    {LauncherProtocol::axWindow, "前置应用窗口（AX Window）", "应用", "应用名称或桌面文件 id，如 firefox"},
    {LauncherProtocol::sopOnly, "只有步骤清单（SOP Only）", "", ""},
};

const KindText &textOf(LauncherProtocol kind) {
    for (const KindText &text : kinds)
        if (text.kind == kind) return text;
    // A kind missing from the table falls back to the first row, the shell one.
    return kinds[0];
}

// The label a tile shows under the title when the user gave none: where the action goes.
QString defaultContext(LauncherProtocol kind, const QString &target) {
    switch (kind) {
    case LauncherProtocol::shortcuts:
    case LauncherProtocol::kmMacro: {
        // An address with a host shows that host; one with an empty host shows only its scheme.
        const QUrl url(target);
        return url.host().isEmpty() ? url.scheme() : url.host();
    }
    case LauncherProtocol::shell:
        return QStringLiteral("Shell");
    case LauncherProtocol::axWindow:
        return target;
    // sopOnly ignores the target and takes the text below.
    case LauncherProtocol::sopOnly:
        break;
    }
    return QStringLiteral("清单");
}

QLineEdit *lineEdit(const QString &placeholder) {
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setMinimumWidth(320);
    return edit;
}
} // namespace

// An edited action keeps its id. A new one gets its id once here, so repeated calls to action()
// return the same id.
LauncherActionDialog::LauncherActionDialog(LauncherCatalog &catalog, std::optional<LauncherAction> editing,
                                           QWidget *parent)
    : QDialog(parent), m_catalog(catalog), m_editing(std::move(editing)),
      m_newID(m_editing ? m_editing->id : catalog.newUserActionID()),
      m_name(lineEdit(QStringLiteral("必填"))), m_summary(lineEdit(QStringLiteral("一行说明，可留空"))),
      m_kind(new QComboBox), m_category(new QComboBox), m_targetLabel(new QLabel),
      m_target(lineEdit(QString())), m_steps(new QPlainTextEdit),
      m_error(new TextLabel(QString(), HalvexFont::system(11), HalvexToken::orange())),
      m_save(new QPushButton(m_editing ? QStringLiteral("保存") : QStringLiteral("添加"))) {
    setWindowTitle(m_editing ? QStringLiteral("编辑动作") : QStringLiteral("新建动作"));
    setAccessibleName(windowTitle());
    setModal(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(12);
    column->addWidget(new TextLabel(windowTitle(), HalvexFont::system(15, HalvexFont::Semibold),
                                    HalvexToken::textPrimary()));

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    // Each item carries its kind as data, which kind() reads back.
    for (const KindText &text : kinds)
        m_kind->addItem(QString::fromUtf8(text.title), int(text.kind));
    // The category items also carry their value as data, and both the editing branch and action()
    // find them by that data.
    m_category->addItem(QStringLiteral("按类型归类"), int(Category::byKind));
    m_category->addItem(QStringLiteral("高频连招"), int(Category::combo));
    m_category->addItem(QStringLiteral("防遗忘 SOP"), int(Category::sop));
    m_steps->setPlaceholderText(QStringLiteral("每行一步，可留空"));
    m_steps->setTabChangesFocus(true);
    m_steps->setFixedHeight(96);
    m_name->setAccessibleName(QStringLiteral("标题"));
    m_summary->setAccessibleName(QStringLiteral("说明"));
    m_kind->setAccessibleName(QStringLiteral("类型"));
    m_category->setAccessibleName(QStringLiteral("分类"));
    m_steps->setAccessibleName(QStringLiteral("步骤"));
    form->addRow(QStringLiteral("标题"), m_name);
    form->addRow(QStringLiteral("说明"), m_summary);
    form->addRow(QStringLiteral("类型"), m_kind);
    form->addRow(QStringLiteral("分类"), m_category);
    form->addRow(m_targetLabel, m_target);
    form->addRow(QStringLiteral("步骤"), m_steps);
    column->addLayout(form);

    auto *where = new TextLabel(
        QStringLiteral("保存到 ~/.config/Tolvane/launcher-actions.json，也可以直接编辑这个文件。"),
        HalvexFont::system(10), HalvexToken::textTertiary());
    where->setWordWrap(true);
    column->addWidget(where);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("取消"));
    buttons->addWidget(cancel);
    m_save->setDefault(true);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &LauncherActionDialog::submit);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &LauncherActionDialog::followKind);

    if (m_editing) {
        const LauncherAction &action = *m_editing;
        m_name->setText(action.name);
        m_summary->setText(action.summary);
        m_kind->setCurrentIndex(m_kind->findData(int(action.protocolKind)));
        // Combo wins when both tags are present, since isCombo and the combo tag are checked
        // first.
        const Category category = action.isCombo || action.tags.contains(comboTag) ? Category::combo
                                  : action.tags.contains(sopTag)                   ? Category::sop
                                                                                   : Category::byKind;
        m_category->setCurrentIndex(m_category->findData(int(category)));
        // For axWindow the field shows the app name, which is stored as contextLabel. For the
        // other kinds it shows the stored address or command.
        m_target->setText(action.protocolKind == LauncherProtocol::axWindow ? action.contextLabel
                                                                            : action.invokeURI);
        QStringList titles;
        for (const LauncherStep &step : action.steps)
            titles.append(step.title);
        m_steps->setPlainText(titles.join(QLatin1Char('\n')));
    }
    // When an edited kind was selected, the currentIndexChanged connection already ran followKind.
    // This call covers a new action, whose index never changes.
    followKind();
}

LauncherProtocol LauncherActionDialog::kind() const {
    // Reads the protocol stored as item data rather than the item's position.
    return LauncherProtocol(m_kind->currentData().toInt());
}

void LauncherActionDialog::followKind() {
    const KindText &text = textOf(kind());
    // An empty target label, as for sopOnly, hides both the label and the field.
    const bool needsTarget = *text.target != '\0';
    m_targetLabel->setText(QString::fromUtf8(text.target));
    m_target->setPlaceholderText(QString::fromUtf8(text.placeholder));
    m_target->setAccessibleName(QString::fromUtf8(text.target));
    m_targetLabel->setVisible(needsTarget);
    m_target->setVisible(needsTarget);
}

QString LauncherActionDialog::errorText() const {
    // Empty while no failure is on display.
    return m_error->isHidden() ? QString() : m_error->text();
}

LauncherAction LauncherActionDialog::action() const {
    // Starting from the edited action keeps every field the dialog has no control over.
    LauncherAction action = m_editing.value_or(LauncherAction());
    const bool sameKind = m_editing && m_editing->protocolKind == kind();
    action.id = m_newID;
    action.name = m_name->text().trimmed();
    action.summary = m_summary->text().trimmed();
    action.protocolKind = kind();
    const QString target = m_target->text().trimmed();
    switch (action.protocolKind) {
    case LauncherProtocol::shortcuts:
    case LauncherProtocol::kmMacro:
    case LauncherProtocol::shell:
        action.invokeURI = target;
        // A label is kept only when the kind stays the same and a label exists. Otherwise it is
        // derived from the target, for example Shell for a command.
        if (!sameKind || action.contextLabel.isEmpty()) action.contextLabel = defaultContext(kind(), target);
        break;
    case LauncherProtocol::axWindow:
        // The URI is rebuilt when the kind changes or the app name differs from the stored label,
        // so an unchanged app keeps its stored URI.
        if (!sameKind || action.contextLabel != target)
            action.invokeURI = QStringLiteral("ax://app/") + target;
        action.contextLabel = target;
        break;
    case LauncherProtocol::sopOnly:
        if (!sameKind) {
            action.invokeURI = QStringLiteral("sop://") + action.id;
            action.contextLabel = defaultContext(kind(), target);
        }
        break;
    }
    const Category category = Category(m_category->currentData().toInt());
    // Only the two category tags are replaced; any other tags survive.
    action.tags.removeAll(comboTag);
    action.tags.removeAll(sopTag);
    if (category == Category::combo) action.tags.append(comboTag);
    if (category == Category::sop) action.tags.append(sopTag);
    action.isCombo = category == Category::combo;

    // A step whose title stays keeps its id, note and command; new ones get fresh ids.
    QList<LauncherStep> earlier = action.steps;
    QSet<QString> used;
    // used holds every earlier id, including those of removed steps, so a new step never takes an
    // old step's id.
    for (const LauncherStep &step : earlier)
        used.insert(step.id);
    action.steps.clear();
    int next = 1;
    for (const QString &line : m_steps->toPlainText().split(QLatin1Char('\n'))) {
        const QString title = line.trimmed();
        if (title.isEmpty()) continue;
        // Matching by trimmed title takes the first earlier step with that title and removes it,
        // so two equal lines claim two different earlier steps in order.
        const auto kept = std::find_if(earlier.begin(), earlier.end(),
                                       [&title](const LauncherStep &step) { return step.title == title; });
        if (kept != earlier.end()) {
            action.steps.append(*kept);
            earlier.erase(kept);
            continue;
        }
        QString id;
        // Example: with earlier steps s1 "A" and s2 "B" and the lines "B" and "C", B keeps s2,
        // while C tries s1 and s2 and then gets s3.
        do
            id = QStringLiteral("s%1").arg(next++);
        while (used.contains(id));
        used.insert(id);
        // A new step has no values in its two optional fields.
        action.steps.append({id, title, std::nullopt, std::nullopt});
    }
    return action;
}

void LauncherActionDialog::submit() {
    const LauncherAction built = action();
    // An edit goes by the original id. Either call returns failure text, or nothing on success.
    const std::optional<QString> failure =
        m_editing ? m_catalog.editUserAction(m_editing->id, built) : m_catalog.addUserAction(built);
    if (!failure) {
        // accept closes the dialog with an Accepted result. On failure the dialog stays open and
        // shows the message.
        accept();
        return;
    }
    m_error->setText(*failure);
    m_error->show();
}
