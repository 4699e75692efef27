/*
 * Hosts one content widget in a zero-margin vertical layout above a glass back that the panel
 * paints itself. A click-through PanelFrame child covering the whole panel draws the rim and
 * corner brackets over the content. childEvent raises that frame whenever another widget child is
 * added, and resizeEvent keeps it the panel's size. The optional width, maximum height and equal
 * height all feed applySizes, which turns them into fixed or bounded size constraints.
 */
#include "TacticalGlassPanel.h"

#include "Theme/HalvexTheme.h"
#include "Views/Pages/Map/Tactical/TacticalDrawing.h"
#include "Views/Pages/Map/Tactical/TacticalHUD.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QVBoxLayout>

namespace {
// Rim and brackets lie over the content, so they are drawn by a click-through child kept on top.
class PanelFrame : public QWidget {
  public:
    explicit PanelFrame(QWidget *parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        const QPixmap &frame = m_cache.pixmap(this, 0, [this](QPainter &layer) {
            const QRectF bounds = rect();
            layer.save();
            // The clip keeps the rim and brackets from spilling past the chamfered corners.
            layer.setClipPath(ChamferedRectangle{TacticalGlassPanel::chamfer}.path(bounds));
            TacticalDrawing::paintRim(layer, bounds, TacticalGlassPanel::chamfer);
            // Bracket arms are 11 px long and 1.2 px thick, inset 3 px from the corners.
            CornerBracketOverlay{TacticalHUD::iceCyan, 11, 1.2, 3}.paint(layer, bounds);
            layer.restore();
        });
        painter.drawPixmap(0, 0, frame);
    }

  private:
    TacticalLayerCache m_cache;
};
} // namespace

TacticalGlassPanel::TacticalGlassPanel(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    // The frame is not put into the layout; resizeEvent positions it by hand.
    m_frame = new PanelFrame(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setAttribute(Qt::WA_NoSystemBackground);
    // Text inside the glass defaults to the primary text colour.
    QPalette text = palette();
    text.setColor(QPalette::WindowText, HalvexToken::textPrimary());
    text.setColor(QPalette::Text, HalvexToken::textPrimary());
    setPalette(text);
}

void TacticalGlassPanel::setContent(QWidget *content) {
    if (m_content == content) return;
    if (m_content) {
        m_layout->removeWidget(m_content);
        // The panel takes the replaced content out of its layout and deletes it later. Passing
        // null only removes the current content.
        m_content->deleteLater();
    }
    m_content = content;
    if (content) {
        m_layout->addWidget(content);
        applySizes();
    }
}

void TacticalGlassPanel::setPanelWidth(std::optional<int> width) {
    if (m_width == width) return;
    m_width = width;
    applySizes();
}

void TacticalGlassPanel::setMaxHeight(std::optional<int> maxHeight) {
    if (m_maxHeight == maxHeight) return;
    m_maxHeight = maxHeight;
    applySizes();
}

void TacticalGlassPanel::setEqualHeight(std::optional<int> equalHeight) {
    if (m_equalHeight == equalHeight) return;
    m_equalHeight = equalHeight;
    applySizes();
}

void TacticalGlassPanel::applySizes() {
    if (m_width) {
        setFixedWidth(*m_width);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (m_equalHeight) {
        // For example, an equal height of 300 with a maximum of 240 fixes the panel at 240, while
        // the content keeps 300, so its lower 60 px fall outside the panel.
        const int height = m_maxHeight ? qMin(*m_equalHeight, *m_maxHeight) : *m_equalHeight;
        setFixedHeight(height);
        if (m_content) m_content->setFixedHeight(*m_equalHeight);
    } else {
        setMinimumHeight(0);
        // Without an equal height, the panel may shrink to zero and grows up to the maximum
        // height, or without bound.
        setMaximumHeight(m_maxHeight.value_or(QWIDGETSIZE_MAX));
    }
    updateGeometry();
    update();
}

void TacticalGlassPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_back.pixmap(this, 0, [this](QPainter &layer) {
        TacticalDrawing::paintGlassBack(layer, rect(), chamfer,
                                        Glow{TacticalHUD::at(TacticalHUD::iceCyan, 0.06), 8, QPointF(0, 2)});
    }));
}

void TacticalGlassPanel::childEvent(QChildEvent *event) {
    QWidget::childEvent(event);
    // m_frame is still unset while the frame itself is being built as a child, and non-widget
    // children such as the layout are skipped.
    if (m_frame && event->added() && event->child() != m_frame && event->child()->isWidgetType())
        m_frame->raise();
}

void TacticalGlassPanel::resizeEvent(QResizeEvent *event) {
    // The frame always covers the panel exactly, so the rim lines up with the glass back.
    m_frame->setGeometry(rect());
    QWidget::resizeEvent(event);
}
