#pragma once

#include "Services/GitCommit.h"
#include "Views/Pages/Map/Tactical/TacticalControl.h"
#include "Views/Pages/Map/Tactical/TacticalLayerCache.h"

// One commit of the heads-up activity feed on a timeline rail: project and time, subject (up to
// two lines), hash and author. Stacked rows join their rails into one line with a diamond per commit.
class TacticalActivityRow : public TacticalControl {
    Q_OBJECT
  public:
    explicit TacticalActivityRow(QWidget *parent = nullptr);

    void setCommit(const GitCommit &commit);
    void setFirst(bool isFirst);
    void setLast(bool isLast);
    const GitCommit &commit() const { return m_commit; }
    bool isFirst() const { return m_isFirst; }
    bool isLast() const { return m_isLast; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    QSize visualSize() const override;
    void paintContent(QPainter &painter, const QRectF &visual) override;

  private:
    QStringList subjectLines(qreal rowWidth) const;
    void paintRow(QPainter &painter, const QRectF &visual, const QString &time);

    GitCommit m_commit;
    bool m_isFirst = false;
    bool m_isLast = false;
    TacticalLayerCache m_drawn;
};
