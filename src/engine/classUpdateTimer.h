#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Drives all engine traffic: on each tick it brings every idle engine's figures up to date
// from its last reply and connects the engines whose frames are due; twice a second it pings
// every engine so that the figures stay fresh while nobody edits. Between ticks it sleeps until
// the next ping or the next retry is due; a queued frame or an ended exchange wakes it, and
// the next tick then comes within a millisecond.
class classUpdateTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int PeriodMs = 1;
    static constexpr double PingIntervalUs = 500000.0;

    // Microseconds since the system started; tests install their own.
    using Clock = std::function<double()>;

    explicit classUpdateTimer(QObject *parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Always true: the timer is either waiting for its next tick or running it.
    bool isActive() const { return m_timer.isActive(); }
    // Milliseconds until the next tick.
    int remainingTime() const { return m_timer.remainingTime(); }
    // One tick, as the timer runs it; it plans the next one.
    void Action();
    // Something is due in that many milliseconds (a queued frame at once, a retry later): the
    // next tick comes no later, and no sooner than PeriodMs from now.
    void wake(qint64 dueInMs = 0);

    static double systemMicroseconds();

private:
    void planNextTick();

    QTimer m_timer;
    Clock m_clock;
    double lastPingTime = 0.0;
};
