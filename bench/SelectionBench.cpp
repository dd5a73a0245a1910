// Selecting many sections through a real project window: Select All from the menu router, and
// one step of a rubber band over every section of the view. Each figure includes the selection
// events, the time fields, the menu enabling and the repaint that follows.
//   selection_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "BenchSupport.h"
#include "app/wndTimeLine.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "timeline/classTimeline.h"
#include "uikit/MenuRouter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Sections of one second each, one after the other on each of the layers, as a show laid out
// in time order: every section ends later than the ones before it.
std::shared_ptr<classDemo> project(int count, int layers)
{
    auto demo = std::make_shared<classDemo>();
    const int perLayer = (count + layers - 1) / layers;
    demo->demoEndTime = float(perLayer);
    for (int i = 0; i < count; ++i)
        demo->sections->Create(i % 7, i % layers, float(i / layers), float(i / layers) + 1.0f);
    return demo;
}

// A project window in front on the project, its engine aimed where nothing listens.
struct Window
{
    explicit Window(std::shared_ptr<classDemo> project)
        : demo(std::move(project))
    {
        engines::init(demo);
        engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), closedPort());
        window = new wndTimeLine;
        window->demo = demo;
        window->cnvTimeLine()->init(demo);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        window->cnvTimeLine()->setFocus();
    }
    ~Window()
    {
        delete window;
        engines::release();
    }
    classTimeline &canvas() const { return *window->cnvTimeLine(); }

    std::shared_ptr<classDemo> demo;
    wndTimeLine *window = nullptr;
};

void BM_SelectAllThroughTheWindow(benchmark::State &state)
{
    const int count = int(state.range(0));
    Window w(project(count, 40));
    for (auto _ : state) {
        MenuRouter::instance().dispatch(QStringLiteral("EditSelectAll"));
        w.canvas().repaint();
    }
    if (w.canvas().GetNumSelectedSections() != count)
        state.SkipWithError("not every section was selected");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SelectAllThroughTheWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The whole show in view on ten layers; the band is dragged from empty space below them to the
// corner of the section area, and each step moves its corner by one pixel along the edge of the
// first layer, so that every step takes every section again.
void BM_RubberBandStep(benchmark::State &state)
{
    const int count = int(state.range(0));
    Window w(project(count, 10));
    classTimeline &canvas = w.canvas();
    canvas.setPixelsPerSecond(float(canvas.width() - 20) / w.demo->demoEndTime);
    const QPoint press(canvas.width() - 2, canvas.height() - 2);
    QMouseEvent down(QEvent::MouseButtonPress,
                     QPointF(press),
                     canvas.mapToGlobal(QPointF(press)),
                     Qt::LeftButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&canvas, &down);
    int corner = 0;
    for (auto _ : state) {
        const QPointF to(16, 16 + (corner ^= 1));
        QMouseEvent move(QEvent::MouseMove,
                         to,
                         canvas.mapToGlobal(to),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&canvas, &move);
        canvas.repaint();
    }
    if (canvas.GetNumSelectedSections() != count)
        state.SkipWithError("the band did not take every section");
    QMouseEvent up(QEvent::MouseButtonRelease,
                   QPointF(press),
                   canvas.mapToGlobal(QPointF(press)),
                   Qt::LeftButton,
                   Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&canvas, &up);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RubberBandStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
