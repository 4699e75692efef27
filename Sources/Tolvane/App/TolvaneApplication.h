#pragma once

#include <QApplication>

class StallWatchdog;

// The program's application object: a QApplication that reports each event delivered on the main
// thread to the stall watchdog, when there is one (TOLVANE_STALL_TRACE=1).
class TolvaneApplication : public QApplication {
    Q_OBJECT
  public:
    TolvaneApplication(int &argc, char **argv);

    StallWatchdog *stallWatchdog() const { return m_watchdog; }
    bool notify(QObject *receiver, QEvent *event) override;

  private:
    StallWatchdog *m_watchdog = nullptr;
};
