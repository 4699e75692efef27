#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

// A plain text button of the dock: the remote tag "— owner/repo" (or "— 无远程"; a click copies the
// remote, and without one it is disabled), and the attention lines' "不再提醒" / "恢复提醒".
class DetailDockRemoteTag : public TacticalControl {
    Q_OBJECT
  public:
    explicit DetailDockRemoteTag(QWidget *parent = nullptr);

    // `hasRemote`: the project has a remote at all (an empty one still counts); for the other
    // buttons, whether they can be clicked.
    void setLabel(const QString &text, bool hasRemote);
    bool hasRemote() const { return m_hasRemote; }

  protected:
    QSize visualSize() const override;
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    bool m_hasRemote = false;
};
