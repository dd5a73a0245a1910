#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Drives all engine traffic: every millisecond it brings each idle engine's figures up to
// date from its last reply and connects the engines that have frames waiting; twice a second
// it pings every engine so that the figures stay fresh while nobody edits.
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
    bool isActive() const { return m_timer.isActive(); }
    // One tick, as the timer runs it.
    void Action();

    static double systemMicroseconds();

private:
    QTimer m_timer;
    Clock m_clock;
    double lastPingTime = 0.0;
};
