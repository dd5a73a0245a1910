#include "classUpdateTimer.h"

#include "classEngine.h"
#include "engines.h"

#include <chrono>

classUpdateTimer::classUpdateTimer(QObject *parent)
    : QObject(parent)
    , m_clock(&classUpdateTimer::systemMicroseconds)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(PeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &classUpdateTimer::Action);
    m_timer.start();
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
}
