#include "classUpdateTimer.h"

#include "classConnector.h"
#include "classEngine.h"
#include "engines.h"

#include <algorithm>
#include <chrono>
#include <climits>

static_assert(classConnector::MaxRetryIntervalMs * 1000.0 == classUpdateTimer::PingIntervalUs,
              "an engine that is down is tried again at least as often as it is pinged");

classUpdateTimer::classUpdateTimer(QObject *parent)
    : QObject(parent)
    , m_clock(&classUpdateTimer::systemMicroseconds)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &classUpdateTimer::Action);
    m_timer.start(PeriodMs);
}

double classUpdateTimer::systemMicroseconds()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void classUpdateTimer::Action()
{
    // The pings are queued first, so that they go out in this tick rather than in one more.
    if (m_clock() - lastPingTime > PingIntervalUs) {
        lastPingTime = m_clock();
        engines::ping();
    }

    // Copied, so that an engine removed by a window during the pass stays alive until it ends.
    const auto list = engines::EnginesList();
    for (const auto &engine : list)
        engine->serviceConnection();
    planNextTick();
}

void classUpdateTimer::wake(qint64 dueInMs)
{
    const qint64 wait = std::max<qint64>(dueInMs, PeriodMs);
    if (!m_timer.isActive() || m_timer.remainingTime() > wait)
        m_timer.start(int(std::min<qint64>(wait, INT_MAX)));
}

void classUpdateTimer::planNextTick()
{
    // The ping is due once strictly more than its interval has passed; a clock that went back
    // delays it by no more than one interval.
    const double untilPingUs
        = std::clamp(lastPingTime + PingIntervalUs - m_clock(), 0.0, PingIntervalUs);
    qint64 waitMs = qint64(untilPingUs / 1000.0) + 1;
    for (const auto &engine : engines::EnginesList()) {
        if (const std::optional<qint64> due = engine->msUntilService())
            waitMs = std::min(waitMs, *due);
    }
    m_timer.start(int(std::max<qint64>(waitMs, PeriodMs)));
}
