#pragma once

#include "Views/Pages/Map/Tactical/TacticalLayerCache.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

// The heads-up panel: dark translucent glass with the right-hand corners cut, a gradient rim
// and corner brackets drawn over its content.
class TacticalGlassPanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr qreal chamfer = 9;

    explicit TacticalGlassPanel(QWidget *parent = nullptr);

    // The panel takes ownership of `content`, which fills it from the top-leading corner.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    void setPanelWidth(std::optional<int> width);
    void setMaxHeight(std::optional<int> maxHeight);
    void setEqualHeight(std::optional<int> equalHeight);
    std::optional<int> panelWidth() const { return m_width; }
    std::optional<int> maxHeight() const { return m_maxHeight; }
    std::optional<int> equalHeight() const { return m_equalHeight; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;

  private:
    void applySizes();

    QVBoxLayout *m_layout;
    QWidget *m_frame = nullptr;
    QPointer<QWidget> m_content;
    std::optional<int> m_width;
    std::optional<int> m_maxHeight;
    std::optional<int> m_equalHeight;
    TacticalLayerCache m_back;
};
