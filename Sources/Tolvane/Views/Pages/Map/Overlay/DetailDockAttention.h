#pragma once

#include "Services/AttentionReason.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class DetailDockRemoteTag;

// The dock's account of what is left undone in the project, in words: one line per kind of
// reason, its mark and name, then every such reason ("feature/x：3 个提交未推送；main：1 个提交未推送"),
// and at the end "不再提醒" for the kind (or "恢复提醒" once silenced, the line dimmed).
class DetailDockAttention : public QWidget {
    Q_OBJECT
  public:
    static constexpr int lineHeight = 18;

    struct Group {
        AttentionKind kind;
        QStringList lines; // the reasons of this kind in words
        bool silenced = false;
        bool operator==(const Group &) const = default;
    };

    explicit DetailDockAttention(QWidget *parent = nullptr);

    void setReasons(const QList<AttentionReason> &reasons);
    const QList<Group> &groups() const { return m_groups; }
    // The button at the end of each line, in line order.
    const QList<DetailDockRemoteTag *> &buttons() const { return m_buttons; }
    // The text of one line as drawn before the button: "未推送  feature/x：3 个提交未推送".
    static QString lineText(const Group &group);

    QSize sizeHint() const override { return {400, int(m_groups.size()) * lineHeight}; }

  Q_SIGNALS:
    void silenceRequested(AttentionKind kind);
    void unsilenceRequested(AttentionKind kind);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void relayout();

    QList<Group> m_groups;
    QList<DetailDockRemoteTag *> m_buttons;
};
