// Delivery of queued frames through the engine list to stand-in engines over loopback, with
// the 1 ms polling timer and the half-second pings running as in the editor.

#include "BenchSupport.h"
#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/classUpdateTimer.h"
#include "engine/engines.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QTimer>

#include <functional>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int FramesPerEngine = 3000;

// Runs the event loop, sleeping when there is nothing to do, until the condition holds (checked
// every millisecond) or the time is up.
bool runUntil(const std::function<bool()> &condition, int milliseconds)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (condition())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    if (!condition())
        loop.exec();
    return condition();
}

// Engines 0..n-1 of the engine list, each aimed at a stand-in of its own.
struct Rig
{
    explicit Rig(int engineCount)
    {
        engines::init(nullptr);
        while (engines::getEnginesCount() < engineCount)
            engines::EnginesList().append(std::make_shared<classEngine>());
        for (int i = 0; i < engineCount; ++i) {
            standins.push_back(std::make_unique<BenchStandin>());
            engines::EnginesList().at(i)->setTarget(QStringLiteral("127.0.0.1"),
                                                    standins.back()->port());
        }
        spin(50);
    }
    ~Rig() { engines::release(); }

    bool drained() const
    {
        for (const auto &engine : engines::EnginesList()) {
            if (!engine->myConnector->messageQueue().isEmpty())
                return false;
        }
        return true;
    }

    std::vector<std::unique_ptr<BenchStandin>> standins;
};

// Queues FramesPerEngine frames on every engine at once and runs the loop until all are
// acknowledged. Reports frames per second for each engine and the median time from queueing
// a frame to its "OK".
void BM_DeliverQueuedFrames(benchmark::State &state)
{
    const int engineCount = int(state.range(0));
    Rig rig(engineCount);

    std::vector<double> latencies;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        QHash<quint64, qint64> queuedAt;
        std::vector<QMetaObject::Connection> watches;
        for (const auto &engine : engines::EnginesList()) {
            watches.push_back(QObject::connect(
                engine->myConnector.get(),
                &classConnector::DataAvailable,
                [&](const QString &reply) {
                    const quint64 id = reply.section(QStringLiteral("::"), 0, 0).toULongLong();
                    const auto it = queuedAt.constFind(id);
                    if (it != queuedAt.constEnd()
                        && reply.section(QStringLiteral("::"), 1, 1) == QStringLiteral("OK"))
                        latencies.push_back(double(clock.nsecsElapsed() - *it) / 1e6);
                }));
        }
        clock.start();
        for (int i = 0; i < FramesPerEngine; ++i) {
            for (const auto &engine : engines::EnginesList()) {
                engine->setCurrentTime(float(i));
                const QByteArray &frame = engine->myConnector->messageQueue().constLast();
                queuedAt.insert(frame.left(frame.indexOf("::")).toULongLong(),
                                clock.nsecsElapsed());
            }
        }
        const bool delivered = runUntil([&] { return rig.drained(); }, 120000);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        frameSeconds += seconds;
        for (const auto &watch : watches)
            QObject::disconnect(watch);
        if (!delivered)
            state.SkipWithError("frames were not delivered in time");
    }
    state.counters["frames_per_s_per_engine"]
        = benchmark::Counter(double(FramesPerEngine) * double(state.iterations()) / frameSeconds);
    state.counters["frames_per_s_total"] = benchmark::Counter(
        double(FramesPerEngine) * engineCount * double(state.iterations()) / frameSeconds);
    state.counters["median_latency_ms"] = median(latencies);
}
BENCHMARK(BM_DeliverQueuedFrames)
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The floor the link is measured against: the same exchanges done by hand with blocking POSIX
// sockets, one connect-send-reply-close after the other, no event loop.
void BM_RawExchanges(benchmark::State &state)
{
    BenchStandin standin;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(standin.port());
    const QByteArray frame("1::command::ping", 17);
    double seconds = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < FramesPerEngine; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
                || ::write(fd, frame.constData(), size_t(frame.size())) != frame.size()) {
                ::close(fd);
                state.SkipWithError("the stand-in did not take the frame");
                return;
            }
            char reply[256];
            while (::read(fd, reply, sizeof reply) > 0) { }
            ::close(fd);
        }
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["frames_per_s"] = double(FramesPerEngine) * double(state.iterations()) / seconds;
}
BENCHMARK(BM_RawExchanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// What an edit costs the caller: one command queued on one engine (trace entry included).
void BM_QueueCommand(benchmark::State &state)
{
    classEngine engine;
    engine.setTarget(QStringLiteral("127.0.0.1"), 1);
    float t = 0.0f;
    for (auto _ : state) {
        engine.setCurrentTime(t += 0.25f);
        if (engine.myConnector->messageQueue().size() > 10000) {
            state.PauseTiming();
            engine.myConnector->resetConnector();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_QueueCommand);

// One frame at a time on an idle link: queue, wait for its "OK", repeat.
void BM_SingleFrameLatency(benchmark::State &state)
{
    Rig rig(1);
    classEngine &engine = *engines::EnginesList().at(0);
    std::vector<double> latencies;
    for (auto _ : state) {
        QEventLoop loop;
        auto watch = QObject::connect(
            engine.myConnector.get(), &classConnector::exchangeEnded, [&](bool ok) {
                if (ok && rig.drained())
                    loop.quit();
            });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        engine.Play();
        loop.exec();
        latencies.push_back(double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        QObject::disconnect(watch);
        // Let a ping that came in meanwhile go out, so that the next frame meets an idle link.
        spin(2);
    }
    state.counters["median_latency_ms"] = median(latencies);
}
BENCHMARK(BM_SingleFrameLatency)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// CPU time the editor spends per second of idle running: the 1 ms timer and the pings, with
// engine 0 answering (up) or nothing listening on its port (down).
void BM_IdleCpu(benchmark::State &state)
{
    const bool up = state.range(0) != 0;
    std::unique_ptr<BenchStandin> standin;
    engines::init(nullptr);
    quint16 port = 0;
    if (up) {
        standin = std::make_unique<BenchStandin>();
        port = standin->port();
    } else {
        port = closedPort();
    }
    engines::EnginesList().at(0)->setTarget(QStringLiteral("127.0.0.1"), port);
    spin(200);
    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double before = processCpuSeconds();
        spin(3000);
        cpu += processCpuSeconds() - before;
        wall += double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    engines::release();
    state.counters["cpu_ms_per_s"] = 1000.0 * cpu / wall;
}
BENCHMARK(BM_IdleCpu)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("engine_up")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
