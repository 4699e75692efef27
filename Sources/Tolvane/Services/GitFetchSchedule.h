#pragma once

#include "Platform/NetworkCost.h"
#include "Services/SupportFileWriter.h"

#include <QObject>
#include <QTimer>
#include <memory>

class GitProjectCatalog;
class MotionGate;

// The optional periodic fetch of every project's upstreams (off by default; every 15 minutes or
// every hour, as the settings say). A fetch falls due at each interval and runs only while
// someone can see the window (the motion gate; one due while unseen runs when it can be seen
// again), and never on a metered connection, where it is skipped. Main thread only.
class GitFetchSchedule : public QObject {
    Q_OBJECT
  public:
    static constexpr auto intervalKey = "gitFetchIntervalMinutes";
    // The choices the settings offer, in minutes; 0 is off.
    static constexpr int choices[] = {0, 15, 60};

    GitFetchSchedule(GitProjectCatalog &catalog, MotionGate &gate, std::unique_ptr<NetworkCost> cost,
                     QObject *parent = nullptr);
    ~GitFetchSchedule() override;

    int intervalMinutes() const { return m_minutes; }
    // Stores the choice (on the writer's thread) and starts counting from now.
    void setIntervalMinutes(int minutes);
    // The stored choice, 0 when none or not one of `choices`.
    static int storedIntervalMinutes();
    // "关闭", "每 15 分钟", "每小时".
    static QString choiceText(int minutes);
    // Tests shorten the minute.
    static void setMinuteForTesting(int milliseconds);

  Q_SIGNALS:
    void intervalChanged();

  private:
    void restart();
    void fetchIfDue();

    GitProjectCatalog &m_catalog;
    MotionGate &m_gate;
    std::unique_ptr<NetworkCost> m_cost;
    QTimer m_timer;
    int m_minutes = 0;
    bool m_due = false;
    SupportFileWriter m_writer{this};
};
