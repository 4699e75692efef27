#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

#include "Services/SupportFileWriter.h"

class QWidget;

// Keeps the main window's place, size and maximised state across restarts: saved (Qt's
// saveGeometry, with the name of the screen it was on) a moment after each move, resize or state
// change and when the window closes, on the writer's thread; restored before the window is first shown. The
// first start, or a screen that is gone, gives the default size centred on the primary screen.
class WindowPlacement : public QObject {
    Q_OBJECT
  public:
    static constexpr auto geometryKey = "windowGeometry";
    static constexpr auto screenKey = "windowScreen";
    static constexpr int saveDelayMs = 400;

    // Places `window` (not shown yet) and follows it from then on.
    WindowPlacement(QWidget &window, QSize defaultSize);
    // Whether the stored place was used (false: the default, centred).
    bool restored() const { return m_restored; }
    void save();
    // Blocks until what was saved has landed.
    void waitForWrites() { m_writer.waitForWrites(); }
    // Where a window of `size` sits centred in `available`, its top-left corner kept on it.
    static QPoint centredTopLeft(QSize size, const QRect &available);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool restore();
    void centre(QSize size);

    QWidget &m_window;
    QTimer m_saveSoon;
    bool m_restored = false;
    // Declared last: destroyed first, it finishes its writes while the rest is still whole.
    SupportFileWriter m_writer{this};
};
