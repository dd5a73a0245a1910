// From File > Open of a project of 10,000 sections to its window painted: the project file
// read, the data folder made, the engine's settings files and section scripts written, and the
// timeline's first paint, as the Open command does them.
//   open_project_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/wndTimeLine.h"
#include "engine/engines.h"
#include "model/Files.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "project/ProjectSession.h"
#include "timeline/classTimeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Sections = 10000;

// Notes the first paint of the widget it watches.
struct PaintWatch : QObject
{
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

void BM_OpenProjectUntilPainted(benchmark::State &state)
{
    // A folder of its own for the data folders the windows make, with the starter engine
    // folder beside the program copied into it.
    QTemporaryDir root;
    const QString bin = QCoreApplication::applicationDirPath();
    Files::CopyFileOrFolder(
        FolderItem(bin + QStringLiteral("/Engines")), FolderItem(root.path()), QString());
    qputenv("LUMIVOX_APP_FOLDER", root.path().toLocal8Bit());
    qputenv("LUMIVOX_RESOURCES", (bin + QStringLiteral("/resources")).toLocal8Bit());

    const QString projectFolder = root.filePath(QStringLiteral("show"));
    FolderItem(projectFolder).child(QStringLiteral("pool")).createAsFolder();
    const QString file = projectFolder + QStringLiteral("/Project.vqp");
    {
        classDemo demo;
        ProjectSession::setDefaultSettings(demo);
        // As the editor saves its projects: for the engine that reads section scripts.
        demo.engineType = QStringLiteral("VQK");
        demo.demoEndTime = float(Sections / 40 + 1);
        for (int i = 0; i < Sections; ++i) {
            const int type = i % 7;
            const int row
                = demo.sections->Create(type, i % 40, float(i / 40), float(i / 40) + 1.5f);
            for (int slot = 1; slot <= demo.sections->GetStringsCount(type); ++slot)
                demo.sections->SetString(
                    row, slot, QStringLiteral("media/file%1-%2.tga").arg(i).arg(slot));
        }
        QString error;
        if (!ProjectFile::save(demo, file, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }

    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto *window = new wndTimeLine;
        PaintWatch watch;
        window->cnvTimeLine()->installEventFilter(&watch);
        window->init();
        if (!window->LoadProject(FolderItem(file)))
            state.SkipWithError("the project was not opened");
        else if (!window->demo->GetDataFolder().child(QString::number(Sections - 1) + ".vqk").exists())
            state.SkipWithError("the section scripts were not written");
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    engines::release();
}
BENCHMARK(BM_OpenProjectUntilPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
