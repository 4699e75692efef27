/*
 * Builds the detail card for one project. Static helpers turn a GitProject into facts, remote
 * labels and commits. sync pushes the current project, silences and loading flag into the child
 * widgets (five action buttons, the remote tag, the attention lines and three commit sub-cards),
 * then fixes the card's height. Each setter compares with its stored value and calls sync only on
 * a change. Vertically the card is a stack: padTop, facts, spacing, attention block, commit or
 * empty row, padBottom. relayout places the children along that stack, and paintEvent draws the
 * back, the facts text and the empty state directly.
 */
#include "DetailDockCard.h"

#include "Services/ProjectAttention.h"
#include "Services/ProjectOpener.h"
#include "Views/Kit/PlainToolTip.h"
#include "Views/Pages/Map/Overlay/DetailDockAttention.h"
#include "Views/Pages/Map/Overlay/DetailDockRemoteTag.h"
#include "Views/Pages/Map/Tactical/TacticalCommitSubCard.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"
#include "Views/Pages/Map/Tactical/TacticalHUDActionButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

using namespace TacticalHUD;
using Style = TacticalHUDActionButton::Style;

namespace {
constexpr int padTop = 10;
constexpr int padBottom = 10;
constexpr qreal titleLine = 20;
constexpr qreal factLine = 14;
constexpr qreal factSpacing = 3;
// 20 + 3 + 14 + 3 + 14 = 54 pixels for the title, path and status lines.
constexpr qreal factsHeight = titleLine + factSpacing + factLine + factSpacing + factLine;
constexpr int sectionSpacing = 8;
// The commit row is 68 pixels tall while sub-cards show, and 44 for the empty state.
constexpr int cardsHeight = 68;
constexpr int emptyHeight = 44;
constexpr qreal buttonSpacing = 6;
constexpr qreal headerSpacing = 10;
constexpr qreal badgePadding = 7;
constexpr qreal lineSpacing = 8;

const QFont &nameFont() {
    static const QFont font = TacticalDrawing::font(15, QFont::Bold);
    return font;
}
const QFont &badgeFont() {
    static const QFont font = TacticalDrawing::font(10, QFont::Medium);
    return font;
}
// Any weight other than Medium gets the semibold font.
const QFont &monoFont(QFont::Weight weight) {
    static const QFont medium = TacticalDrawing::font(10, QFont::Medium, true);
    static const QFont semibold = TacticalDrawing::font(10, QFont::DemiBold, true);
    return weight == QFont::Medium ? medium : semibold;
}

// One run of the status line with its own font and colour. relayout measures these runs,
// paintFacts draws them, and statusLine reads their texts, so all three agree.
struct Segment {
    QString text;
    QFont font;
    QColor color;
};

// The third facts line up to the remote tag: branch, nested working copy, ahead/behind, and
// uncommitted changes in words (the map's amber alone does not say it).
QList<Segment> branchLine(const GitProject &project) {
    // The branch is always first. The dirty segment and the unknown-state segment exclude each
    // other, since dirty shows only when the state is known.
    QList<Segment> segments{{project.branch, monoFont(QFont::DemiBold), slateBlue}};
    if (const auto nested = project.nestedRepoLabel())
        segments.append({QStringLiteral("仓 · ") + *nested, monoFont(QFont::Medium), at(iceCyan, 0.85)});
    if (project.aheadBehind)
        segments.append({*project.aheadBehind, monoFont(QFont::DemiBold), at(orange, 0.9)});
    if (project.isDirty && !project.isGitStateUnknown())
        segments.append({DetailDockCard::dirtyText(), monoFont(QFont::DemiBold), at(amber, 0.95)});
    if (project.isGitStateUnknown())
        segments.append({QStringLiteral("? 状态未知"), monoFont(QFont::DemiBold), unknownGrey});
    return segments;
}
} // namespace

DetailDockCard::DetailDockCard(MotionGate &gate, int contentInset, QWidget *parent)
    : QWidget(parent), m_inset(contentInset), m_remoteTag(new DetailDockRemoteTag(this)),
      m_attention(new DetailDockAttention(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Ties each button's title, icon, tooltip and the signal its click re-emits. The order of
    // specs fixes the order of m_buttons.
    struct ButtonSpec {
        const char *title;
        const char *icon;
        const char *help;
        void (DetailDockCard::*signal)();
    };
    const ButtonSpec specs[] = {
        {"文件夹", "folder", "在文件管理器中显示", &DetailDockCard::revealRequested},
        {"远程", "link", "", &DetailDockCard::remoteRequested},
        {"Cursor", "chevron.left.forwardslash.chevron.right", "用 Cursor 打开项目",
         &DetailDockCard::openCursorRequested},
        {"终端", "terminal", "在终端打开项目目录", &DetailDockCard::openTerminalRequested},
        {"", "xmark", "关闭", &DetailDockCard::closeRequested},
    };
    // Five specs fill the five slots. Index 4 (close) alone gets the ghost style, and index 1 is
    // read back in sync as the remote button.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ButtonSpec &definition = specs[i];
        auto *button = new TacticalHUDActionButton(QString::fromUtf8(definition.title),
                                                   QString::fromUtf8(definition.icon),
                                                   i == 4 ? Style::ghost : Style::primary, this);
        // The remote button's empty help is replaced on every sync.
        button->setToolTip(QString::fromUtf8(definition.help));
        connect(button, &QAbstractButton::clicked, this, definition.signal);
        m_buttons[i] = button;
    }
    connect(m_remoteTag, &QAbstractButton::clicked, this, &DetailDockCard::copyRemoteRequested);
    connect(m_attention, &DetailDockAttention::silenceRequested, this, &DetailDockCard::silenceRequested);
    connect(m_attention, &DetailDockAttention::unsilenceRequested, this, &DetailDockCard::unsilenceRequested);
    // All sub-cards share the same MotionGate.
    for (auto &card : m_cards)
        card = new TacticalCommitSubCard(gate, this);
    // Run once so the default project already has labels, height and layout.
    sync();
}

bool DetailDockCard::hasCommits(const GitProject &project) {
    return !project.recentCommits.isEmpty() || project.lastCommit.has_value();
}

QList<GitCommit> DetailDockCard::displayCommits(const GitProject &project) {
    // Caps the list at cardCount: five recent commits give the first three. lastCommit is used
    // only when the recent list is empty.
    if (!project.recentCommits.isEmpty()) return project.recentCommits.mid(0, cardCount);
    if (project.lastCommit) return {*project.lastCommit};
    return {};
}

QString DetailDockCard::remoteTagText(const GitProject &project) {
    // A remote that is set but empty still shows "— 无远程", while sync passes has_value, so that tag
    // stays enabled.
    const bool named = project.remoteURL && !project.remoteURL->isEmpty();
    return QStringLiteral("— ") +
           (named ? GitProject::shortRemoteName(project.remoteURL) : QStringLiteral("无远程"));
}

QString DetailDockCard::remoteHelp(const GitProject &project) {
    // browserRemoteURL may give nothing, in which case the help falls back to "无远程".
    const auto url = project.remoteURL ? GitProject::browserRemoteURL(*project.remoteURL) : std::nullopt;
    return url.value_or(QStringLiteral("无远程"));
}

bool DetailDockCard::canOpenRemote(const GitProject &project) {
    return !ProjectOpener::whyNoWebPage(project);
}

QString DetailDockCard::remoteButtonHelp(const GitProject &project) {
    // Without a remote the help is "无远程". Otherwise it is whyNoWebPage's reason when there is one,
    // else the browser address.
    if (!project.remoteURL) return remoteHelp(project);
    return ProjectOpener::whyNoWebPage(project).value_or(remoteHelp(project));
}

QString DetailDockCard::dirtyText() {
    return QStringLiteral("未提交改动");
}

QStringList DetailDockCard::statusLine() const {
    QStringList texts;
    for (const Segment &segment : branchLine(m_project))
        texts.append(segment.text);
    return texts;
}

std::optional<QString> DetailDockCard::emptyStateText() const {
    // The empty state shows only when there are no commits and none are loading. The text depends
    // on whether a Git root was found.
    if (hasCommits(m_project) || m_loadingCommits) return std::nullopt;
    return m_project.gitRootPath ? QStringLiteral("暂无提交记录")
                                 : QStringLiteral("该目录下未发现 Git 仓库（已扫一层/二层子目录）");
}

void DetailDockCard::setProject(const GitProject &project) {
    // Comparing the whole GitProject means a change in any field re-syncs.
    if (project == m_project) return;
    m_project = project;
    sync();
}

void DetailDockCard::setSilences(const AttentionSilences &silences) {
    if (silences == m_silences) return;
    m_silences = silences;
    sync();
}

void DetailDockCard::setLoadingCommits(bool loading) {
    if (loading == m_loadingCommits) return;
    m_loadingCommits = loading;
    sync();
}

void DetailDockCard::sync() {
    setAccessibleName(QStringLiteral("详情 ") + m_project.name);
    const bool hasRemote = m_project.remoteURL.has_value();
    // A remote that is a local path, or has no web form, would only fail on a click.
    const bool opensPage = canOpenRemote(m_project);
    // Index 1 is the remote button, following the specs order.
    TacticalHUDActionButton *remote = m_buttons[1];
    remote->setStyle(opensPage ? Style::primary : Style::muted);
    remote->setEnabled(opensPage);
    remote->setToolTip(plainToolTip(remoteButtonHelp(m_project)));
    // The tag is enabled by has_value, not by the address being non-empty.
    m_remoteTag->setLabel(remoteTagText(m_project), hasRemote);
    m_remoteTag->setToolTip(plainToolTip(remoteHelp(m_project)));
    // The reason shows over the card's facts; buttons and the remote tag keep their own help.
    const QString unknownHelp = m_project.unknownStateText();
    setToolTip(unknownHelp.isEmpty() ? QString() : Qt::convertFromPlainText(unknownHelp));
    // Reasons are recomputed on every sync; setReasons returns early when they are unchanged.
    m_attention->setReasons(ProjectAttention::reasons(m_project, m_silences));

    // Placeholders shimmer only while the commits load; afterwards a project with fewer than
    // three commits leaves the remaining slots empty.
    const QList<GitCommit> commits = displayCommits(m_project);
    for (int i = 0; i < cardCount; ++i) {
        TacticalCommitSubCard *card = m_cards[size_t(i)];
        // Example with one commit: card 0 shows it and cards 1–2 become skeletons. These are
        // visible while loading and hidden once loading ends.
        const bool real = i < commits.size();
        card->setCommit(real ? std::optional(commits[i]) : std::nullopt);
        card->setSkeleton(!real);
        card->setVisible(real || m_loadingCommits);
    }
    // The fixed height comes from sizeHint, which already counts the new attention lines, so the
    // parent's layout gets the right height before children are placed.
    setFixedHeight(sizeHint().height());
    relayout();
    update();
}

int DetailDockCard::attentionHeight() const {
    const int lines = m_attention->sizeHint().height();
    // Two lines give 36 + 8 = 44 pixels. With no lines the block and its gap vanish entirely.
    return lines > 0 ? lines + sectionSpacing : 0;
}

QSize DetailDockCard::sizeHint() const {
    const bool cards = hasCommits(m_project) || m_loadingCommits;
    // Example: commits and no attention give 10 + 54 + 8 + 0 + 68 + 10 = 150. The empty state with
    // two attention lines gives 10 + 54 + 8 + 44 + 44 + 10 = 170.
    return {800, padTop + int(factsHeight) + sectionSpacing + attentionHeight() +
                     (cards ? cardsHeight : emptyHeight) + padBottom};
}

QRectF DetailDockCard::commitRowRect() const {
    const bool cards = hasCommits(m_project) || m_loadingCommits;
    // Must use the same stack as sizeHint. Without attention the row starts at 10 + 54 + 8 = 72.
    return QRectF(m_inset, padTop + factsHeight + sectionSpacing + attentionHeight(), width() - 2 * m_inset,
                  cards ? cardsHeight : emptyHeight);
}

qreal DetailDockCard::factsRight() const {
    // The folder button is the leftmost. Its geometry includes glowRoom, so adding it back gives
    // the drawn face's left edge; the facts stop 10 pixels before that.
    return m_buttons[0]->geometry().left() + TacticalHUDActionButton::glowRoom - headerSpacing;
}

void DetailDockCard::resizeEvent(QResizeEvent *) {
    relayout();
}

void DetailDockCard::relayout() {
    // Buttons from the right edge, their glow margins overlapping; drawn faces 6 apart.
    const int room = TacticalHUDActionButton::glowRoom;
    int right = width() - m_inset;
    // Walking from the close button leftwards, right is where the next face must end. Each
    // geometry starts glowRoom before the face, so the glow margins of neighbours overlap.
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it) {
        TacticalHUDActionButton *button = *it;
        const QSize size = button->sizeHint();
        const int faceWidth = size.width() - 2 * room;
        // Lifting by room puts the face itself one pixel below padTop.
        button->setGeometry(right - faceWidth - room, padTop + 1 - room, size.width(), size.height());
        right -= faceWidth + int(buttonSpacing);
    }

    qreal x = m_inset;
    for (const Segment &segment : branchLine(m_project))
        x += TacticalDrawing::textWidth(segment.font, segment.text) + lineSpacing;
    // The y position is 10 + 20 + 3 + 14 + 3 = 50, the top of the status line.
    m_remoteTag->move(int(x), int(padTop + titleLine + factSpacing + factLine + factSpacing));

    // The block is placed at the top of the attention section, 72 pixels down, at its own sizeHint
    // height.
    m_attention->setGeometry(m_inset, int(padTop + factsHeight + sectionSpacing), width() - 2 * m_inset,
                             m_attention->sizeHint().height());
    const QRectF row = commitRowRect();
    // Three cards with two 8-pixel gaps: a 776-pixel row gives (776 − 16) / 3 ≈ 253.3 each,
    // rounded by toRect.
    const qreal cardWidth = (row.width() - (cardCount - 1) * sectionSpacing) / cardCount;
    for (int i = 0; i < cardCount; ++i)
        m_cards[size_t(i)]->setGeometry(
            QRectF(row.left() + i * (cardWidth + sectionSpacing), row.top(), cardWidth, row.height())
                .toRect());
}

void DetailDockCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter callback renders the glass back, rim, top hairline and corner brackets into
    // m_back's pixmap, drawn at the origin.
    painter.drawPixmap(0, 0, m_back.pixmap(this, 0, [this](QPainter &p) {
        const QRectF frame = rect();
        TacticalDrawing::paintGlassBack(p, frame, chamfer, Glow(at(iceCyan, 0.1), 16, QPointF(0, 4)));
        TacticalDrawing::paintRim(p, frame, chamfer, 1);
        TacticalDrawing::paintHairline(p, QRectF(14, 0, frame.width() - 28, 1),
                                       {clear, at(iceCyan, 0.55), at(iceBlue, 0.35), clear});
        // The clip is set after the hairline, so only the corner brackets are cut to the chamfered
        // shape.
        p.setClipPath(ChamferedRectangle{chamfer}.path(frame));
        CornerBracketOverlay{iceCyan, 11, 1.15, 3.5}.paint(p, frame);
    }));
    paintFacts(painter);
    // The empty state is painted into the same rectangle the sub-cards would occupy.
    if (const auto empty = emptyStateText()) paintEmptyState(painter, *empty);
}

void DetailDockCard::paintFacts(QPainter &painter) const {
    const qreal left = m_inset;
    const qreal width = std::max<qreal>(factsRight() - left, 0);
    qreal y = padTop;

    // Name and place badge; the name gives way first.
    const qreal badgeWidth = TacticalDrawing::textWidth(badgeFont(), m_project.placeLabel) + 2 * badgePadding;
    // The badge keeps its full width and the name gets what is left after a 7-pixel gap. With 300
    // pixels of room and a 60-pixel badge, the name may use 233.
    const qreal nameRoom = std::max<qreal>(width - badgeWidth - 7, 0);
    // The +1 gives a fractional text width room, so a name that fits is not cut off.
    const qreal nameWidth = std::min(TacticalDrawing::textWidth(nameFont(), m_project.name) + 1, nameRoom);
    TacticalDrawing::paintText(painter, QRectF(left, y, nameWidth, titleLine),
                               Qt::AlignLeft | Qt::AlignVCenter, nameFont(), at(white, 0.96), m_project.name);
    const QRectF badge(left + nameWidth + 7, y, badgeWidth, titleLine);
    const QRectF badgeEdge = TacticalDrawing::insetForStroke(badge, 1);
    painter.setPen(QPen(at(iceCyan, 0.45), 1));
    painter.setBrush(at(iceCyan, 0.08));
    // A radius of half the height makes the badge a pill.
    painter.drawRoundedRect(badgeEdge, badgeEdge.height() / 2, badgeEdge.height() / 2);
    TacticalDrawing::paintText(painter, badge, Qt::AlignCenter, badgeFont(), at(iceCyan, 0.95),
                               m_project.placeLabel, std::nullopt, false);
    y += titleLine + factSpacing;

    // The path, shortened in the middle so both its root and its folder stay readable.
    const QFont &pathFont = monoFont(QFont::Medium);
    // Elided to the facts width, which ends before the buttons.
    const QString path = QFontMetricsF(pathFont).elidedText(m_project.path, Qt::ElideMiddle, width);
    TacticalDrawing::paintText(painter, QRectF(left, y, width, factLine), Qt::AlignLeft | Qt::AlignVCenter,
                               pathFont, at(white, 0.36), path, std::nullopt, false);
    y += factLine + factSpacing;

    qreal x = left;
    for (const Segment &segment : branchLine(m_project)) {
        const qreal w = TacticalDrawing::textWidth(segment.font, segment.text) + 1;
        TacticalDrawing::paintText(painter, QRectF(x, y, w, factLine), Qt::AlignLeft | Qt::AlignVCenter,
                                   segment.font, segment.color, segment.text, std::nullopt, false);
        // Advancing by w − 1 + 8 undoes the +1 slack, matching relayout's spacing.
        x += w - 1 + lineSpacing;
    }
}

void DetailDockCard::paintEmptyState(QPainter &painter, const QString &text) const {
    const QRectF row = commitRowRect();
    const QPainterPath shape = ChamferedRectangle{6}.path(row);
    painter.fillPath(shape, at(black, 0.28));
    painter.strokePath(shape, QPen(at(slateBlue, 0.35), 0.8));
    const QString icon =
        m_project.gitRootPath ? QStringLiteral("tray") : QStringLiteral("questionmark.folder");
    const qreal iconSide = TacticalDrawing::symbolSide(12);
    // The icon and text sit inside 12-pixel side insets and 14-pixel top and bottom insets; the
    // text starts 10 pixels after the icon.
    const QRectF content = row.adjusted(12, 14, -12, -14);
    TacticalDrawing::paintSymbol(painter, icon,
                                 QRectF(content.left(), content.top(), iconSide, content.height()), 12,
                                 QFont::DemiBold, slateBlue);
    TacticalDrawing::paintText(painter, content.adjusted(iconSide + 10, 0, 0, 0),
                               Qt::AlignLeft | Qt::AlignVCenter, TacticalDrawing::font(11, QFont::Medium),
                               at(white, 0.45), text);
}
