// The CPU time a project window uses at rest, per second: a show of 10,000 sections whose
// project is the one the engine plays, with its engine down (argument 0) or playing (1), so
// that the engine's time marker moves. Each second is measured on its own and the median is
// reported beside the mean: on a shared machine single seconds carry the cost of other work.
//   idle_editor_bench --benchmark_filter=BM_EditorAtRest
#include "BenchSupport.h"
#include "app/wndTimeLine.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "timeline/classTimeline.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int Sections = 10000;
constexpr int Seconds = 10;

void BM_EditorAtRest(benchmark::State &state)
{
    const bool playing = state.range(0) != 0;
    QTemporaryDir engineFolder;
    const QString data = engineFolder.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    auto demo = std::make_shared<classDemo>();
    demo->demoEndTime = 3600.0f;
    demo->SetDataFolder(FolderItem(data));
    for (int i = 0; i < Sections; ++i)
        demo->sections->Create(i % 7, i % 40, float(i % 3000), float(i % 3000) + 2.0f);

    std::unique_ptr<BenchStandin> standin;
    engines::init(demo);
    quint16 port = 0;
    if (playing) {
        standin = std::make_unique<BenchStandin>();
        port = standin->port();
    } else {
        port = closedPort();
    }
    engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), port);
    auto *window = new wndTimeLine;
    window->demo = demo;
    window->cnvTimeLine()->init(demo);
    window->show();
    if (playing)
        engines::setPlay();
    spin(2000);

    std::vector<double> perSecond;
    for (auto _ : state) {
        for (int second = 0; second < Seconds; ++second) {
            const double before = processCpuSeconds();
            spin(1000);
            perSecond.push_back(1000.0 * (processCpuSeconds() - before));
        }
    }
    delete window;
    engines::release();
    state.counters["cpu_ms_per_s_median"] = median(perSecond);
    state.counters["cpu_ms_per_s_mean"]
        = std::accumulate(perSecond.begin(), perSecond.end(), 0.0) / double(perSecond.size());
}
BENCHMARK(BM_EditorAtRest)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("engine_playing")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
