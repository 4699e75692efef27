/*
 * Assembles the scrolling settings page: a column, no wider than columnMaxWidth, holding a title,
 * the project roots card and the preference, permission, hot-key and notes cards. Each make method
 * builds its card and stores the widgets that the refresh methods later update. The constructor
 * must therefore build every card before its first calls to refreshPermissions, refreshArmed and
 * refreshMotion. Switch flips flow outward to ProgramSettings, MotionPreference, LoginAutostart
 * and LauncherCatalog. Changes from those sources come back through connected signals and setOn,
 * which never emits toggled, so no loop forms. addCard puts extra cards just before the notes
 * card.
 */
#include "SettingsPane.h"

#include "Services/AppNotifications.h"
#include "Services/LauncherCatalog.h"
#include "Services/LoginAutostart.h"
#include "Services/ProgramSettings.h"
#include "Services/SessionTexts.h"
#include "Services/SwitcherController.h"
#include "Services/WindowCatalog.h"
#include "Theme/HalvexFont.h"
#include "Theme/HalvexTheme.h"
#include "Views/Kit/CardChrome.h"
#include "Views/Kit/HairlineDivider.h"
#include "Views/Kit/PaintedButton.h"
#include "Views/Kit/SmallTintedButton.h"
#include "Views/Kit/StatusDot.h"
#include "Views/Kit/TextLabel.h"
#include "Views/Pages/Settings/PermissionStatusRow.h"
#include "Views/Pages/Settings/ProjectRootsCard.h"
#include "Views/Pages/Settings/SettingRow.h"
#include "Views/Pages/Settings/SettingsSwitch.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The platform's standard orange at 0.9.
QColor unarmedOrange() {
    // 0.9 × 255 = 229.5, which qRound makes 230.
    QColor orange = HalvexToken::orange();
    orange.setAlpha(qRound(0.9 * 255));
    return orange;
}

// Lays a padded column directly on the card. The row cards pass 0 because each SettingRow or
// PermissionStatusRow brings its own 14-pixel side margins.
QVBoxLayout *cardColumn(CardChrome *card, int padding, int spacing) {
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    return column;
}

TextLabel *cardTitle(const QString &text) {
    return new TextLabel(text, HalvexFont::system(13, HalvexFont::Semibold), HalvexToken::textPrimary());
}
} // namespace

// The window catalog and switcher are kept as pointers, which the refresh methods check before
// use; the autostart helper is parented to the pane.
SettingsPane::SettingsPane(WindowCatalog &windowCatalog, SwitcherController &switcher,
                           MotionPreference &motion, AppNotifications &notifications,
                           GitProjectCatalog &projects, LauncherCatalog &launcher, SessionProfile session,
                           QWidget *parent)
    : QScrollArea(parent), m_windowCatalog(&windowCatalog), m_switcher(&switcher), m_motion(motion),
      m_notifications(notifications), m_launcher(launcher), m_session(std::move(session)),
      m_column(new QWidget), m_roots(new ProjectRootsCard(projects)),
      m_autostart(new LoginAutostart(QCoreApplication::applicationFilePath(), this)) {
    setAccessibleName(QStringLiteral("设置"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, HalvexTheme::contentBackground());
    setPalette(palette);
    // The scroll area and its viewport paint the content background. The page itself stays
    // transparent so that colour shows through.
    setAutoFillBackground(true);
    viewport()->setAutoFillBackground(true);

    // The column hugs the leading edge and never grows beyond 560 (padding included).
    auto *page = new QWidget;
    auto *pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->addWidget(m_column, 1, Qt::AlignTop);
    m_column->setMaximumWidth(columnMaxWidth);
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(new TextLabel(QStringLiteral("设置"), HalvexFont::system(22, HalvexFont::Bold),
                                    HalvexToken::textPrimary()));
    column->addWidget(m_roots);
    column->addWidget(makePreferencesCard());
    column->addWidget(makePermissionsCard());
    column->addWidget(makeHotKeyCard());
    column->addWidget(makeNotesCard());
    // The trailing stretch takes whatever width exceeds the column's maximum.
    pageRow->addStretch(0);
    setWidget(page);
    page->setAutoFillBackground(false);

    // Any of the three trust signals re-reads both permission rows.
    for (auto signal :
         {&WindowCatalog::isAccessibilityTrustedChanged, &WindowCatalog::isScreenCaptureTrustedChanged,
          &WindowCatalog::canReadCGWindowNamesChanged})
        connect(&windowCatalog, signal, this, &SettingsPane::refreshPermissions);
    connect(&switcher, &SwitcherController::isArmedChanged, this, &SettingsPane::refreshArmed);
    connect(&motion, &MotionPreference::changed, this, &SettingsPane::refreshMotion);
    // m_builtInActions exists by now, as makePreferencesCard ran above.
    connect(&launcher, &LauncherCatalog::showsBuiltInsChanged, this,
            [this] { m_builtInActions->setOn(m_launcher.showsBuiltIns()); });
    refreshPermissions();
    refreshArmed();
    refreshMotion();
}

// Reads the stored flag, which gives the row its state when the card is built.
bool SettingsPane::desktopLayerEnabled() {
    return DesktopLayerMode::storedEnabled();
}

bool SettingsPane::clickThroughEnabled() {
    return DesktopLayerMode::storedClickThrough();
}

QWidget *SettingsPane::makePreferencesCard() {
    auto *card = new CardChrome;
    QVBoxLayout *column = cardColumn(card, 0, 0);
    m_desktopLayer = new SettingRow(QStringLiteral("桌面底层模式"),
                                    QStringLiteral("窗口置于壁纸之上、普通 App 之下"), desktopLayerEnabled());
    m_clickThrough = new SettingRow(QStringLiteral("默认点击穿透"),
                                    QStringLiteral("底层模式下点击穿透到桌面与图标"), clickThroughEnabled());
    // Both layer rows go through storeLayerFlag, each keyed by its own settings key.
    connect(m_desktopLayer, &SettingRow::toggled, this,
            [this](bool on) { storeLayerFlag(desktopLayerKey, on); });
    connect(m_clickThrough, &SettingRow::toggled, this,
            [this](bool on) { storeLayerFlag(clickThroughKey, on); });
    // The subtitle says why motion is or isn't reduced, and refreshMotion keeps it current.
    m_reduceMotion =
        new SettingRow(QStringLiteral("减少动态效果"), motionExplanation(m_motion), m_motion.reducesMotion());
    // Sets the choice back to following the desktop; refreshMotion hides this button while that is
    // the choice.
    m_followSystem = makeSmallTintedButton(QStringLiteral("跟随系统"), false, [this] {
        m_motion.setChoice(MotionPreference::Choice::followSystem);
    });
    m_reduceMotion->addAccessory(m_followSystem);
    connect(m_reduceMotion, &SettingRow::toggled, this, [this](bool on) {
        m_motion.setChoice(on ? MotionPreference::Choice::on : MotionPreference::Choice::off);
    });
    m_loginStart =
        new SettingRow(QStringLiteral("登录时启动"), QStringLiteral("登录桌面后自动打开；底层模式下不抢焦点"),
                       LoginAutostart::isEnabled());
    connect(m_loginStart, &SettingRow::toggled, m_autostart, &LoginAutostart::setEnabled);
    // A write that failed leaves the switch showing what is really there.
    connect(m_autostart, &LoginAutostart::changed, m_loginStart, &SettingRow::setOn);
    column->addWidget(m_desktopLayer);
    column->addWidget(new HairlineDivider(HalvexTheme::hairline()));
    column->addWidget(m_clickThrough);
    column->addWidget(new HairlineDivider(HalvexTheme::hairline()));
    column->addWidget(m_reduceMotion);
    column->addWidget(new HairlineDivider(HalvexTheme::hairline()));
    column->addWidget(m_loginStart);
    m_builtInActions =
        new SettingRow(QStringLiteral("显示内置示例动作"),
                       QStringLiteral("关闭后启动器只列出你自己的动作（launcher-actions.json）"),
                       LauncherCatalog::storedShowsBuiltIns());
    // Flipping the row calls setShowsBuiltIns. The catalog's showsBuiltInsChanged, connected in
    // the constructor, then sets the row back through setOn.
    connect(m_builtInActions, &SettingRow::toggled, &m_launcher, &LauncherCatalog::setShowsBuiltIns);
    column->addWidget(new HairlineDivider(HalvexTheme::hairline()));
    column->addWidget(m_builtInActions);
    // Called after the rows and their connections exist, so it can override their state and
    // subtitles.
    restrictDesktopLayer();
    return card;
}

// When the session reports a reason, both layer rows show off, get a disabled switch with a plain
// arrow cursor, and take the reason as their subtitle. setOn doesn't emit toggled, so the stored
// flags stay as they were.
void SettingsPane::restrictDesktopLayer() {
    const std::optional<QString> unavailable = m_session.desktopLayerUnavailableReason();
    if (!unavailable) return;
    // Shown as it is here: off, and why, not as a switch that would do nothing.
    for (SettingRow *row : {m_desktopLayer, m_clickThrough}) {
        row->setOn(false);
        row->toggle()->setEnabled(false);
        row->toggle()->setCursor(Qt::ArrowCursor);
        row->setSubtitle(*unavailable);
    }
}

QWidget *SettingsPane::makePermissionsCard() {
    auto *card = new CardChrome;
    QVBoxLayout *column = cardColumn(card, 0, 0);
    const SessionTexts::PermissionRow accessibility = SessionTexts::accessibilityRow(m_session);
    // The primary action asks the catalog for accessibility trust, skipping the request when
    // m_windowCatalog is null. The secondary action, titled 系统设置, opens the desktop's
    // accessibility settings.
    m_accessibility = new PermissionStatusRow(
        {accessibility.title, accessibility.detailOK, accessibility.detailBad, accessibility.primaryTitle,
         QStringLiteral("系统设置")},
        [this] {
            if (m_windowCatalog) m_windowCatalog->requestAccessibilityTrust();
        },
        [] { WindowCatalog::openAccessibilitySettings(); });
    // From here on setOk leaves this row alone, and its reason stays as the detail.
    if (accessibility.inapplicable) m_accessibility->setInapplicable(*accessibility.inapplicable);
    const SessionTexts::PermissionRow windowList = SessionTexts::windowListRow(m_session);
    // Nothing to grant here: the window manager or compositor decides; the button reads it again.
    m_windowList = new PermissionStatusRow(
        {windowList.title, windowList.detailOK, windowList.detailBad, windowList.primaryTitle, QString()},
        [this] {
            if (m_windowCatalog) m_windowCatalog->requestScreenCaptureTrust();
        },
        [] {});
    column->addWidget(m_accessibility);
    column->addWidget(new HairlineDivider(HalvexTheme::hairline()));
    column->addWidget(m_windowList);
    column->addWidget(new HairlineDivider(HalvexTheme::hairline()));
    // What the two grants stand for depends on the session: say which backend answers them.
    m_backend = new TextLabel(QStringLiteral("窗口后端：") + m_windowCatalog->backendName(),
                              HalvexFont::system(11), HalvexToken::textTertiary());
    m_backend->setContentsMargins(14, 8, 14, 10);
    column->addWidget(m_backend);
    return card;
}

// Builds a key cap and its description. When cap is given, it receives the key label so the text
// can be set later, as refreshArmed does with the summon key.
QWidget *SettingsPane::shortcutRow(const QString &key, const QString &description, TextLabel **cap) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *keyCap = new TextLabel(key, HalvexFont::system(11, HalvexFont::Semibold), HalvexToken::iceCyan());
    keyCap->setBackground(HalvexToken::black(0.35), 5);
    keyCap->setContentsMargins(8, 3, 8, 3);
    layout->addWidget(keyCap);
    if (cap) *cap = keyCap;
    layout->addWidget(new TextLabel(description, HalvexFont::system(11), HalvexToken::textSecondary()));
    layout->addStretch(1);
    return row;
}

QWidget *SettingsPane::makeHotKeyCard() {
    auto *card = new CardChrome;
    QVBoxLayout *column = cardColumn(card, 14, 10);
    column->addWidget(cardTitle(QStringLiteral("窗口调度快捷键")));
    auto *rows = new QVBoxLayout;
    rows->setSpacing(6);
    // Starts empty; refreshArmed fills it with the switcher's summon key text.
    rows->addWidget(shortcutRow(QString(), QStringLiteral("唤起窗口调度台并聚焦搜索"), &m_summonKey));
    rows->addWidget(shortcutRow(QStringLiteral("↑ / ↓"), QStringLiteral("在结果中移动选中项")));
    rows->addWidget(shortcutRow(QStringLiteral("↩"), QStringLiteral("切换到选中窗口")));
    rows->addWidget(
        shortcutRow(QStringLiteral("Ctrl+1 … Ctrl+9"), QStringLiteral("直达当前列表前 9 个窗口")));
    column->addLayout(rows);
    column->addSpacing(4);
    auto *status = new QHBoxLayout;
    status->setSpacing(8);
    // Starts orange; refreshArmed sets the real colour from the constructor.
    m_armedDot = new StatusDot(8, unarmedOrange());
    m_armedText = new TextLabel(QString(), HalvexFont::system(11), HalvexToken::textSecondary());
    status->addWidget(m_armedDot, 0, Qt::AlignVCenter);
    status->addWidget(m_armedText, 0, Qt::AlignVCenter);
    status->addStretch(1);
    column->addLayout(status);
    // Plain text throughout: the line holds the program's path, which may hold anything.
    const SessionProfile::Binding binding = m_session.summonBinding();
    // Shown by refreshArmed only while no hot key is armed and no request is pending.
    m_summonHint = new QWidget;
    auto *hint = new QVBoxLayout(m_summonHint);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->setSpacing(6);
    auto *instructions =
        new TextLabel(binding.instructions, HalvexFont::system(11), HalvexToken::textTertiary());
    instructions->setWordWrap(true);
    hint->addWidget(instructions);
    m_summonLine = new TextLabel(binding.line, HalvexFont::mono(11), HalvexToken::textPrimary());
    m_summonLine->setWordWrap(true);
    // Selectable so the command can be copied into the desktop's shortcut settings.
    m_summonLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_summonLine->setBackground(HalvexToken::black(0.35), 5);
    m_summonLine->setContentsMargins(8, 5, 8, 5);
    m_summonLine->setAccessibleName(QStringLiteral("绑定唤起命令"));
    hint->addWidget(m_summonLine);
    column->addWidget(m_summonHint);
    return card;
}

QWidget *SettingsPane::makeNotesCard() {
    auto *card = new CardChrome;
    QVBoxLayout *column = cardColumn(card, 14, 6);
    column->addWidget(cardTitle(QStringLiteral("调试说明")));
    m_note =
        new TextLabel(SessionTexts::notes(m_session), HalvexFont::system(11), HalvexToken::textSecondary());
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_note);
    // The installed executable stands in for the application bundle.
    m_path = new TextLabel(QCoreApplication::applicationFilePath(), HalvexFont::mono(10),
                           HalvexToken::textTertiary());
    m_path->setWordWrap(true);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_path->setAccessibleName(QStringLiteral("程序路径"));
    column->addWidget(m_path);
    return card;
}

void SettingsPane::addCard(QWidget *card) {
    // Relies on the notes card being the column's last item. With title, roots, preferences,
    // permissions, hot keys and notes, count() is 6 and the card lands at index 5. Repeated calls
    // keep their order, each landing just before notes.
    auto *column = static_cast<QVBoxLayout *>(m_column->layout());
    // Before the notes card, the last one.
    column->insertWidget(column->count() - 1, card);
}

void SettingsPane::refreshPermissions() {
    if (!m_windowCatalog) return;
    // Unknown trust passes nullopt, which leaves the accessibility row showing its title alone.
    m_accessibility->setOk(m_windowCatalog->isAccessibilityTrustKnown()
                               ? std::optional(m_windowCatalog->isAccessibilityTrusted())
                               : std::nullopt);
    // Either grant alone counts as having the window list.
    m_windowList->setOk(m_windowCatalog->isScreenCaptureTrusted() || m_windowCatalog->canReadCGWindowNames());
    // A desktop without a settings program gets no button that would do nothing.
    m_accessibility->secondaryButton()->setVisible(WindowCatalog::canOpenAccessibilitySettings());
}

void SettingsPane::showEvent(QShowEvent *event) {
    QScrollArea::showEvent(event);
    refreshPermissions(); // a settings program may have come or gone since
}

void SettingsPane::refreshArmed() {
    // Without a switcher, the page shows unarmed with unregisteredStatus and the summon command as
    // the key text.
    const bool armed = m_switcher && m_switcher->isArmed();
    m_armedDot->setColor(armed ? HalvexToken::emerald() : unarmedOrange());
    const int status = m_switcher ? m_switcher->hotKeyStatus() : GlobalHotKey::unregisteredStatus;
    m_armedText->setText(armedStatusText(armed, status));
    m_summonKey->setText(m_switcher ? m_switcher->summonKeyText() : QStringLiteral("tolvane summon"));
    // Without a key of its own, the desktop's shortcut settings can run the summon command.
    m_summonHint->setVisible(!armed && status != GlobalHotKey::pendingStatus);
}

// Armed wins over any status. Statuses other than pending, no portal and refused get the generic
// text.
QString SettingsPane::armedStatusText(bool armed, int status) {
    if (armed) return QStringLiteral("全局热键已注册");
    switch (status) {
    case GlobalHotKey::pendingStatus:
        return QStringLiteral("正在向桌面申请全局热键…");
    case GlobalHotKey::noPortalStatus:
        return QStringLiteral("热键未注册：桌面不提供全局快捷键门户");
    case GlobalHotKey::refusedStatus:
        return QStringLiteral("热键未注册：桌面拒绝了全局快捷键");
    default:
        return QStringLiteral("热键未注册");
    }
}

// Builds the reduce-motion subtitle from the preference's reason; chosenOff also says when a
// software renderer makes full motion costly.
QString SettingsPane::motionExplanation(const MotionPreference &motion) {
    using Reason = MotionPreference::Reason;
    switch (motion.reason()) {
    case Reason::chosenOn:
        return QStringLiteral("已开启：列表不自动滚动，脉冲、闪烁与转圈静止，地图直接跳转");
    case Reason::chosenOff:
        return motion.isSoftwareRenderer() ? QStringLiteral("已关闭：完整动态效果（软件渲染下较耗 CPU）")
                                           : QStringLiteral("已关闭：完整动态效果");
    case Reason::desktopOff:
        return QStringLiteral("跟随系统：桌面已关闭动画");
    case Reason::softwareRenderer:
        // The driver's own name, without its version ("llvmpipe (LLVM 15.0.6, 256 bits)").
        return QStringLiteral("跟随系统：软件渲染（%1），每一帧都要由 CPU 重绘整个窗口")
            .arg(motion.renderer().section(QLatin1Char(' '), 0, 0));
    // Both follow the desktop with nothing to hold back, so they share the closing default text.
    case Reason::desktopOn:
    case Reason::noObjection:
        break;
    }
    return QStringLiteral("跟随系统：完整动态效果");
}

// Hands the flag to the settings writer, then queues the notification for when the write
// completes, so listeners read the new value.
void SettingsPane::storeLayerFlag(const char *key, bool value) {
    ProgramSettings::store(m_settingsWriter, {{QString::fromLatin1(key), value}});
    m_settingsWriter.whenWritten([this] { Q_EMIT m_notifications.desktopLayerSettingsChanged(); });
}

void SettingsPane::refreshMotion() {
    // setOn emits no toggled, so this doesn't feed back into setChoice.
    m_reduceMotion->setOn(m_motion.reducesMotion());
    m_reduceMotion->setSubtitle(motionExplanation(m_motion));
    m_followSystem->setVisible(m_motion.choice() != MotionPreference::Choice::followSystem);
}

// Each of these reads back what the page currently shows rather than asking the switcher.
QString SettingsPane::summonKeyText() const {
    return m_summonKey->text();
}

QString SettingsPane::armedText() const {
    return m_armedText->text();
}

QColor SettingsPane::armedDotColor() const {
    return m_armedDot->color();
}
