// Paints a 1920 x 800 timeline holding a full hour of sections on 40 layers.
#include "model/classSections.h"
#include "timeline/TimelineGeometry.h"
#include "timeline/TimelinePainter.h"
#include "timeline/TimelineSelection.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Width = 1920;
constexpr int Height = 800;
constexpr float Hour = 3600.0f;

// Sections of 1 to 20 s at random times of the hour, layer by layer in turn; every fourth
// one disabled and every tenth one selected.
void fill(classSections &sections, TimelineSelection &selection, int count)
{
    std::mt19937 random(20261212);
    std::uniform_real_distribution<float> length(1.0f, 20.0f);
    for (int i = 0; i < count; ++i) {
        const float duration = length(random);
        const float start = std::uniform_real_distribution<float>(0.0f, Hour - duration)(random);
        const int row = sections.Create(i % 7, i % 40, start, start + duration);
        if (i % 4 == 0)
            sections.SetVisibility(row, false);
        if (i % 10 == 0)
            selection.add(row, sections);
    }
}

void paintTimeline(benchmark::State &state, bool wholeHour)
{
    classSections sections;
    TimelineSelection selection;
    fill(sections, selection, int(state.range(0)));
    TimelineGeometry geometry;
    if (wholeHour)
        geometry.setPixelsPerSecond(float(Width - TimelineGeometry::Divider) / Hour);

    TimelineScene scene;
    scene.geometry = &geometry;
    scene.sections = &sections;
    scene.selection = &selection;
    scene.demoEndTime = Hour;
    scene.showEngineTime = true;
    scene.engineTime = 30.0;
    scene.showPasteTarget = true;
    scene.pasteTime = 12.0f;
    scene.pasteLayer = 3;
    const TimelinePictures pictures;

    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    TimelinePainter painter;
    for (auto _ : state) {
        QPainter p(&image);
        painter.paint(p, Width, Height, scene, pictures);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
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

BENCHMARK(BM_TimelineDefaultZoom)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineWholeHour)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
