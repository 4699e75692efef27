#include "WindowPlacement.h"

#include "Services/ProgramSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

WindowPlacement::WindowPlacement(QWidget &window, QSize defaultSize) : QObject(&window), m_window(window) {
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(saveDelayMs);
    connect(&m_saveSoon, &QTimer::timeout, this, &WindowPlacement::save);
    m_restored = restore();
    if (!m_restored) {
        m_window.resize(defaultSize);
        centre(defaultSize);
    }
    m_window.installEventFilter(this);
}

bool WindowPlacement::restore() {
    const auto settings = ProgramSettings::open();
    const QByteArray geometry = settings->value(QString::fromLatin1(geometryKey)).toByteArray();
    if (geometry.isEmpty() || !m_window.restoreGeometry(geometry)) return false;
    // Qt moves a window whose screen is gone onto one that is there; it belongs in the middle.
    const QString screen = settings->value(QString::fromLatin1(screenKey)).toString();
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool screenThere = std::any_of(screens.begin(), screens.end(), [&screen](const QScreen *candidate) {
        return candidate->name() == screen;
    });
    if (!screenThere) centre(m_window.size());
    return true;
}

void WindowPlacement::centre(QSize size) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    m_window.move(centredTopLeft(size, screen->availableGeometry()));
}

QPoint WindowPlacement::centredTopLeft(QSize size, const QRect &available) {
    QRect frame(QPoint(), size);
    frame.moveCenter(available.center());
    // Larger than the screen: its top-left corner (and the controls there) stays on it.
    return QPoint(qMax(frame.left(), available.left()), qMax(frame.top(), available.top()));
}

void WindowPlacement::save() {
    m_saveSoon.stop();
    // A window that is not on screen (stepped aside, not shown yet) has nothing new to say.
    if (!m_window.isVisible()) return;
    QVariantMap values{{QString::fromLatin1(geometryKey), m_window.saveGeometry()}};
    if (const QScreen *screen = m_window.screen())
        values.insert(QString::fromLatin1(screenKey), screen->name());
    ProgramSettings::store(m_writer, values);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (m_window.isVisible()) m_saveSoon.start();
            break;
        case QEvent::Close:
            save();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
