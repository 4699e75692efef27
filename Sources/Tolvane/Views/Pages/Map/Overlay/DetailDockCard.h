#pragma once

#include "Services/AttentionSilences.h"
#include "Services/GitProject.h"
#include "Views/Pages/Map/Tactical/TacticalLayerCache.h"

#include <QWidget>
#include <array>

class DetailDockAttention;
class DetailDockRemoteTag;
class MotionGate;
class TacticalCommitSubCard;
class TacticalHUDActionButton;

// The detail dock over the map: one project's facts (name, place, path, branch, nested working
// copy, ahead/behind, uncommitted changes, remote), five action buttons, what is left undone in
// it in words (per kind, with "不再提醒"), and its last three commits on sub-cards (shimmering
// placeholders fill the row only while the commits load), or an empty state when there is nothing
// to show. It repaints only when the project (any stored field), the silenced reasons or the
// loading flag change.
class DetailDockCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr qreal chamfer = 9;
    static constexpr int cardCount = 3;

    explicit DetailDockCard(MotionGate &gate, int contentInset = 12, QWidget *parent = nullptr);

    void setProject(const GitProject &project);
    // The reasons the user silenced: the project's are shown dimmed, with "恢复提醒".
    void setSilences(const AttentionSilences &silences);
    void setLoadingCommits(bool loading);
    const GitProject &project() const { return m_project; }
    bool isLoadingCommits() const { return m_loadingCommits; }

    // The project has recent commits or at least a last commit.
    static bool hasCommits(const GitProject &project);
    // Up to three recent commits, else the last commit alone, else nothing.
    static QList<GitCommit> displayCommits(const GitProject &project);
    // "— owner/repo" with a non-empty remote, else "— 无远程".
    static QString remoteTagText(const GitProject &project);
    // The remote's browser address, else "无远程".
    static QString remoteHelp(const GitProject &project);
    // Whether "远程" can open a web page for the project; its help says where, or why not.
    static bool canOpenRemote(const GitProject &project);
    static QString remoteButtonHelp(const GitProject &project);

    // "文件夹", "远程", "Cursor", "终端" and the close button, in this order.
    const std::array<TacticalHUDActionButton *, 5> &buttons() const { return m_buttons; }
    DetailDockRemoteTag *remoteTag() const { return m_remoteTag; }
    DetailDockAttention *attention() const { return m_attention; }
    const std::array<TacticalCommitSubCard *, cardCount> &commitCards() const { return m_cards; }
    // "未提交改动": the status line's words for a dirty working copy.
    static QString dirtyText();
    // The texts of the status line before the remote tag, in order.
    QStringList statusLine() const;
    // The text of the empty state when it shows, else nothing.
    std::optional<QString> emptyStateText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {480, sizeHint().height()}; }

  Q_SIGNALS:
    void revealRequested();
    void remoteRequested();
    void openCursorRequested();
    void openTerminalRequested();
    void copyRemoteRequested();
    void closeRequested();
    void silenceRequested(AttentionKind kind);
    void unsilenceRequested(AttentionKind kind);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void sync();
    void relayout();
    void paintFacts(QPainter &painter) const;
    void paintEmptyState(QPainter &painter, const QString &text) const;
    qreal factsRight() const;
    int attentionHeight() const;
    QRectF commitRowRect() const;

    int m_inset;
    GitProject m_project;
    AttentionSilences m_silences;
    bool m_loadingCommits = false;
    std::array<TacticalHUDActionButton *, 5> m_buttons{};
    DetailDockRemoteTag *m_remoteTag;
    DetailDockAttention *m_attention;
    std::array<TacticalCommitSubCard *, cardCount> m_cards{};
    TacticalLayerCache m_back;
};
