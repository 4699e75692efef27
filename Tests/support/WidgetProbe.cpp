/*
 * Helpers for widget tests: a dark grid window to show a widget on, an event filter that counts
 * the paint events a widget receives, and a screenshot of the window holding a widget, saved only
 * when a folder is named in the environment.
 */
#include "WidgetProbe.h"

#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// A dark, faintly lined backdrop standing in for the map under the translucent panels.
class Stage : public QWidget {
  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        // The fill is followed by grid lines every 24 pixels in both directions, so translucent
        // panels show something behind them.
        painter.fillRect(rect(), QColor(11, 13, 16));
        painter.setPen(QColor(40, 48, 60));
        for (int x = 0; x < width(); x += 24)
            painter.drawLine(x, 0, x, height());
        for (int y = 0; y < height(); y += 24)
            painter.drawLine(0, y, width(), y);
    }
};
} // namespace

// Parented to the widget, the counter is deleted along with it.
PaintCounter::PaintCounter(QWidget *widget) : QObject(widget) {
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *, QEvent *event) {
    if (event->type() == QEvent::Paint) ++m_count;
    // Returning false lets every event, paints included, still reach the widget; the filter only
    // counts them.
    return false;
}

// The widget is reparented into the stage's layout. The stage deletes itself when closed, taking
// the widget with it. The result is false when the window was not exposed within the QTest
// timeout.
bool showOnStage(QWidget *widget, int margin) {
    auto *stage = new Stage;
    stage->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(stage);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(widget);
    stage->show();
    return QTest::qWaitForWindowExposed(stage);
}

void saveShot(QWidget *widget, const QString &name) {
    // With the variable unset or empty this does nothing, so ordinary test runs write no files.
    const QString dir = qEnvironmentVariable("TOLVANE_SHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    // The whole top-level window is grabbed, which is the stage, margins included, when the widget
    // was shown with showOnStage.
    QWidget *stage = widget->window();
    stage->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
