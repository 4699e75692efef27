#include "SettingsPane.h"

#include "Services/AppNotifications.h"
#include "Services/LoginAutostart.h"
#include "Services/ProgramSettings.h"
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
#include "Views/Pages/Settings/SettingRow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The platform's standard orange at 0.9.
QColor unarmedOrange() {
    QColor orange = HalvexToken::orange();
    orange.setAlpha(qRound(0.9 * 255));
    return orange;
}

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

SettingsPane::SettingsPane(WindowCatalog &windowCatalog, SwitcherController &switcher,
                           MotionPreference &motion, AppNotifications &notifications, QWidget *parent)
    : QScrollArea(parent), m_windowCatalog(&windowCatalog), m_switcher(&switcher), m_motion(motion),
      m_notifications(notifications), m_column(new QWidget),
      m_autostart(new LoginAutostart(QCoreApplication::applicationFilePath(), this)) {
    setAccessibleName(QStringLiteral("设置"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, HalvexTheme::contentBackground());
    setPalette(palette);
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
    column->addWidget(makePreferencesCard());
    column->addWidget(makePermissionsCard());
    column->addWidget(makeHotKeyCard());
    column->addWidget(makeNotesCard());
    pageRow->addStretch(0);
    setWidget(page);
    page->setAutoFillBackground(false);

    for (auto signal :
         {&WindowCatalog::isAccessibilityTrustedChanged, &WindowCatalog::isScreenCaptureTrustedChanged,
          &WindowCatalog::canReadCGWindowNamesChanged})
        connect(&windowCatalog, signal, this, &SettingsPane::refreshPermissions);
    connect(&switcher, &SwitcherController::isArmedChanged, this, &SettingsPane::refreshArmed);
    connect(&motion, &MotionPreference::changed, this, &SettingsPane::refreshMotion);
    refreshPermissions();
    refreshArmed();
    refreshMotion();
}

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
    m_clickThrough = new SettingRow(QStringLiteral("默认识穿"),
                                    QStringLiteral("底层模式下点击穿透到桌面与图标"), clickThroughEnabled());
    connect(m_desktopLayer, &SettingRow::toggled, this,
            [this](bool on) { storeLayerFlag(desktopLayerKey, on); });
    connect(m_clickThrough, &SettingRow::toggled, this,
            [this](bool on) { storeLayerFlag(clickThroughKey, on); });
    m_reduceMotion =
        new SettingRow(QStringLiteral("减少动态效果"), motionExplanation(m_motion), m_motion.reducesMotion());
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
    return card;
}

QWidget *SettingsPane::makePermissionsCard() {
    auto *card = new CardChrome;
    QVBoxLayout *column = cardColumn(card, 0, 0);
    m_accessibility = new PermissionStatusRow(
        {QStringLiteral("辅助功能"), QStringLiteral("已授权：可读 AX 标题 + 精确置顶窗口"),
         QStringLiteral("未授权：无法精确切窗，标题可能不全"), QStringLiteral("授权"),
         QStringLiteral("系统设置")},
        [this] {
            if (m_windowCatalog) m_windowCatalog->requestAccessibilityTrust();
        },
        [] { WindowCatalog::openAccessibilitySettings(); });
    m_screenRecording = new PermissionStatusRow(
        {QStringLiteral("屏幕录制"), QStringLiteral("已授权：可读取系统窗口名（项目名 / 网页标题）"),
         QStringLiteral("未授权：kCGWindowName 常为空，卡片会显示「未命名」"), QStringLiteral("授权"),
         QStringLiteral("系统设置")},
        [this] {
            if (m_windowCatalog) m_windowCatalog->requestScreenCaptureTrust();
        },
        [] { WindowCatalog::openScreenRecordingSettings(); });
    column->addWidget(m_accessibility);
    column->addWidget(new HairlineDivider(HalvexTheme::hairline()));
    column->addWidget(m_screenRecording);
    column->addWidget(new HairlineDivider(HalvexTheme::hairline()));
    // What the two grants stand for depends on the session: say which backend answers them.
    m_backend = new TextLabel(QStringLiteral("窗口后端：") + m_windowCatalog->backendName(),
                              HalvexFont::system(11), HalvexToken::textTertiary());
    m_backend->setContentsMargins(14, 8, 14, 10);
    column->addWidget(m_backend);
    return card;
}

QWidget *SettingsPane::shortcutRow(const QString &key, const QString &description) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *cap = new TextLabel(key, HalvexFont::system(11, HalvexFont::Semibold), HalvexToken::iceCyan());
    cap->setBackground(HalvexToken::black(0.35), 5);
    cap->setContentsMargins(8, 3, 8, 3);
    layout->addWidget(cap);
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
    rows->addWidget(shortcutRow(QStringLiteral("⌥Space"), QStringLiteral("唤起窗口调度台并聚焦搜索")));
    rows->addWidget(shortcutRow(QStringLiteral("↑ / ↓"), QStringLiteral("在结果中移动选中项")));
    rows->addWidget(shortcutRow(QStringLiteral("↩"), QStringLiteral("切换到选中窗口")));
    rows->addWidget(shortcutRow(QStringLiteral("⌘1 … ⌘9"), QStringLiteral("直达当前列表前 9 个窗口")));
    column->addLayout(rows);
    column->addSpacing(4);
    auto *status = new QHBoxLayout;
    status->setSpacing(8);
    m_armedDot = new StatusDot(8, unarmedOrange());
    m_armedText = new TextLabel(QString(), HalvexFont::system(11), HalvexToken::textSecondary());
    status->addWidget(m_armedDot, 0, Qt::AlignVCenter);
    status->addWidget(m_armedText, 0, Qt::AlignVCenter);
    status->addStretch(1);
    column->addLayout(status);
    m_summonHint = new TextLabel(QString(), HalvexFont::system(11), HalvexToken::textTertiary());
    m_summonHint->setTextFormat(Qt::RichText);
    m_summonHint->setText(
        QStringLiteral("全局热键不可用时，可在桌面的键盘快捷键设置里把命令 "
                       "<span style=\"font-family:'%1'\">tolvane summon</span> 绑定到任意按键，效果相同。")
            .arg(HalvexFont::monoFamily().toHtmlEscaped()));
    m_summonHint->setWordWrap(true);
    column->addWidget(m_summonHint);
    return card;
}

QWidget *SettingsPane::makeNotesCard() {
    auto *card = new CardChrome;
    QVBoxLayout *column = cardColumn(card, 14, 6);
    column->addWidget(cardTitle(QStringLiteral("调试说明")));
    // The inline command is set in the monospaced face, as the note's markup asks.
    m_note = new TextLabel(QString(), HalvexFont::system(11), HalvexToken::textSecondary());
    m_note->setTextFormat(Qt::RichText);
    m_note->setText(
        QStringLiteral(
            "本 App 为 adhoc 签名。每次 <span style=\"font-family:'%1'\">./run.sh</span> "
            "重建后，系统可能仍保留「旧 Tolvane」的辅助功能开关；当前进程对不上就会显示未授权。"
            "处理：系统设置 → 辅助功能 → 用 − 删掉旧条目 → App 内点授权 → 打开新开关 → 完全退出再打开。")
            .arg(HalvexFont::monoFamily().toHtmlEscaped()));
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
    auto *column = static_cast<QVBoxLayout *>(m_column->layout());
    // Before the notes card, the last one.
    column->insertWidget(column->count() - 1, card);
}

void SettingsPane::refreshPermissions() {
    if (!m_windowCatalog) return;
    m_accessibility->setOk(m_windowCatalog->isAccessibilityTrustKnown()
                               ? std::optional(m_windowCatalog->isAccessibilityTrusted())
                               : std::nullopt);
    m_screenRecording->setOk(m_windowCatalog->isScreenCaptureTrusted() ||
                             m_windowCatalog->canReadCGWindowNames());
    // A desktop without a settings program gets no button that would do nothing.
    m_accessibility->secondaryButton()->setVisible(WindowCatalog::canOpenAccessibilitySettings());
    m_screenRecording->secondaryButton()->setVisible(WindowCatalog::canOpenScreenRecordingSettings());
}

void SettingsPane::showEvent(QShowEvent *event) {
    QScrollArea::showEvent(event);
    refreshPermissions(); // a settings program may have come or gone since
}

void SettingsPane::refreshArmed() {
    const bool armed = m_switcher && m_switcher->isArmed();
    m_armedDot->setColor(armed ? HalvexToken::emerald() : unarmedOrange());
    const int status = m_switcher ? m_switcher->hotKeyStatus() : GlobalHotKey::unregisteredStatus;
    m_armedText->setText(armedStatusText(armed, status));
    // Without a key of its own, the desktop's shortcut settings can run the summon command.
    m_summonHint->setVisible(!armed && status != GlobalHotKey::pendingStatus);
}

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
    case Reason::desktopOn:
    case Reason::noObjection:
        break;
    }
    return QStringLiteral("跟随系统：完整动态效果");
}

void SettingsPane::storeLayerFlag(const char *key, bool value) {
    ProgramSettings::store(m_settingsWriter, {{QString::fromLatin1(key), value}});
    m_settingsWriter.whenWritten([this] { Q_EMIT m_notifications.desktopLayerSettingsChanged(); });
}

void SettingsPane::refreshMotion() {
    m_reduceMotion->setOn(m_motion.reducesMotion());
    m_reduceMotion->setSubtitle(motionExplanation(m_motion));
    m_followSystem->setVisible(m_motion.choice() != MotionPreference::Choice::followSystem);
}

QString SettingsPane::armedText() const {
    return m_armedText->text();
}

QColor SettingsPane::armedDotColor() const {
    return m_armedDot->color();
}
