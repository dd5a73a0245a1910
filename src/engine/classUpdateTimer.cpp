#include "classUpdateTimer.h"

#include "classConnector.h"
#include "classEngine.h"
#include "engines.h"

#include <algorithm>
#include <chrono>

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
    // Copied, so that an engine removed by a window during the pass stays alive until it ends.
    const auto list = engines::EnginesList();
    for (const auto &engine : list)
        engine->serviceConnection();

    if (m_clock() - lastPingTime > PingIntervalUs) {
        lastPingTime = m_clock();
        engines::ping();
    }
    planNextTick();
}

void classUpdateTimer::wake()
{
    if (!m_timer.isActive() || m_timer.remainingTime() > PeriodMs)
        m_timer.start(PeriodMs);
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
