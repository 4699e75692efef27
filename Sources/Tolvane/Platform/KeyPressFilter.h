#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;

// Sees every key press sent to this program before the receiving window or widget does, and may
// swallow it: an event filter on the application. A swallowed press goes no further. A press let
// through may come back as Qt hands it on (window, focus widget, its parents), so a handler acts
// only on the presses it swallows. Installed on construction, removed on destruction.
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
