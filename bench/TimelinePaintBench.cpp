// Paints the 1920 x 800 timeline canvas of a project holding an hour of sections on 40
// layers, as the project window does every 300 ms while the show plays.
#include "editing/TimelineGeometry.h"
#include "model/classDemo.h"
#include "model/classSections.h"
#include "timeline/classTimeline.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int Width = 1920;
constexpr int Height = 800;
constexpr float Hour = 3600.0f;

// Sections of 1 to 20 s at random times of the hour, on the 40 layers in turn, every fourth
// one disabled.
std::shared_ptr<classDemo> project(int count)
{
    auto demo = std::make_shared<classDemo>();
    demo->demoEndTime = Hour;
    classSections &sections = *demo->sections;
    std::mt19937 random(20261212);
    std::uniform_real_distribution<float> length(1.0f, 20.0f);
    for (int i = 0; i < count; ++i) {
        const float duration = length(random);
        const float start = std::uniform_real_distribution<float>(0.0f, Hour - duration)(random);
        const int row = sections.Create(i % 7, i % 40, start, start + duration);
        if (i % 4 == 0)
            sections.SetVisibility(row, false);
    }
    return demo;
}

void paintTimeline(benchmark::State &state, bool wholeHour)
{
    const int count = int(state.range(0));
    classTimeline timeline;
    timeline.resize(Width, Height);
    timeline.init(project(count));
    // Every tenth section selected.
    for (int i = 0; i < count; i += 10)
        timeline.AddSectionToSelection(i);
    if (wholeHour)
        timeline.setPixelsPerSecond(float(Width - TimelineGeometry::Divider) / Hour);

    QImage screen(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        timeline.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

void BM_TimelineDefaultZoom(benchmark::State &state)
{
    paintTimeline(state, false);
}

void BM_TimelineWholeHour(benchmark::State &state)
{
    paintTimeline(state, true);
}

} // namespace

// An empty project gives the cost of the frame itself: ruler, grid, layer column and markers.
BENCHMARK(BM_TimelineDefaultZoom)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineWholeHour)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
