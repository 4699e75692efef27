#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;

// Sees every key press sent to this program before any of its widgets do, and may swallow it: an
// event filter on the application that acts on the first delivery of each press, the one to a
// top-level QWindow (later deliveries of the same press to widgets are left alone). Installed on
// construction, removed on destruction.
class KeyPressFilter : public QObject {
    Q_OBJECT
public:
    // `handler` returns true to swallow the press.
    explicit KeyPressFilter(std::function<bool(const QKeyEvent &)> handler, QObject *parent = nullptr);
    ~KeyPressFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(const QKeyEvent &)> handler;
};
