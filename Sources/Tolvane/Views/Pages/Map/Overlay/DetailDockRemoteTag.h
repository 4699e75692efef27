#pragma once

#include "Views/Pages/Map/Tactical/TacticalControl.h"

// The dock's remote tag: "— owner/repo" (or "— 无远程") drawn as a plain text button. A click
// copies the remote; without a remote it is disabled.
class DetailDockRemoteTag : public TacticalControl {
    Q_OBJECT
  public:
    explicit DetailDockRemoteTag(QWidget *parent = nullptr);

    // `hasRemote`: the project has a remote at all (an empty one still counts).
    void setLabel(const QString &text, bool hasRemote);
    bool hasRemote() const { return m_hasRemote; }

  protected:
    QSize visualSize() const override;
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    bool m_hasRemote = false;
};
