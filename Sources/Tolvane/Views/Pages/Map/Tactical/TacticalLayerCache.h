#pragma once

#include <QPainter>
#include <QPixmap>
#include <QWidget>

// A widget's unchanging drawing (backs, rims, glows) kept as a pixmap at the screen's pixel ratio,
// so that repaints caused by children or animations only copy it.
class TacticalLayerCache {
  public:
    // The pixmap for `key` (the state it depends on); `paint` draws it when the size, ratio or key changed.
    template <typename Paint> const QPixmap &pixmap(const QWidget *widget, quint64 key, Paint paint) {
        const qreal ratio = widget->devicePixelRatioF();
        if (m_pixmap.isNull() || m_size != widget->size() || m_ratio != ratio || m_key != key) {
            m_size = widget->size();
            m_ratio = ratio;
            m_key = key;
            m_pixmap = QPixmap(m_size * ratio);
            m_pixmap.setDevicePixelRatio(ratio);
            m_pixmap.fill(Qt::transparent);
            QPainter painter(&m_pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(painter);
        }
        return m_pixmap;
    }

  private:
    QPixmap m_pixmap;
    QSize m_size;
    qreal m_ratio = 0;
    quint64 m_key = 0;
};
