// Rebuilds the pool file browser of a pool of 10,000 files in 200 folders, 20 of them open and
// ticked, as every activation of a main window does; against the least any rebuild must do, a
// listing of the same 21 folders with the items' kinds. Compare the two:
//   pool_browser_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/CFileList.h"
#include "model/classDemo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Folders = 200;
constexpr int FilesPerFolder = 50;
constexpr int Open = 20;

// The pool and the data folder in a temporary folder; the first `Open` folders have their data
// copies, so their rows and their children's rows are ticked.
class Pool
{
public:
    Pool()
    {
        demo->SetPoolFolder(FolderItem(m_root.filePath(QStringLiteral("Show/pool"))));
        demo->SetDataFolder(FolderItem(m_root.filePath(QStringLiteral("Engines/Marovin/data_1"))));
        for (int f = 0; f < Folders; ++f) {
            const QString name = QStringLiteral("folder %1").arg(f, 3, 10, QLatin1Char('0'));
            QStringList places = { demo->GetPoolFolder().child(name).absolutePath() };
            if (f < Open) {
                places.append(
                    demo->GetDataFolder().child(QStringLiteral("pool")).child(name).absolutePath());
            }
            for (const QString &place : std::as_const(places)) {
                QDir().mkpath(place);
                for (int i = 0; i < FilesPerFolder; ++i) {
                    QFile file(place + QStringLiteral("/picture %1.jpg").arg(i));
                    file.open(QIODevice::WriteOnly);
                }
            }
        }
    }

    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();

private:
    QTemporaryDir m_root;
};

void BM_PoolBrowserRebuild(benchmark::State &state)
{
    Pool pool;
    CFileList list;
    list.resize(200, 800);
    list.init(pool.demo);
    for (int f = 0; f < Open; ++f)
        list.topLevelItem(f)->setExpanded(true);
    int rows = 0;
    for (auto _ : state) {
        list.Explore(pool.demo->GetPoolFolder());
        rows = list.topLevelItemCount();
        for (int f = 0; f < Open; ++f)
            rows += list.topLevelItem(f)->childCount();
    }
    state.counters["rows"] = rows;
}

void BM_ListingTheSameFolders(benchmark::State &state)
{
    Pool pool;
    const QString top = pool.demo->GetPoolFolder().absolutePath();
    const QDir::Filters filter
        = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    qsizetype items = 0;
    for (auto _ : state) {
        const QFileInfoList folders = QDir(top).entryInfoList(filter, QDir::Name);
        items = folders.size();
        for (int f = 0; f < Open; ++f) {
            const QFileInfoList files
                = QDir(folders.at(f).absoluteFilePath()).entryInfoList(filter, QDir::Name);
            for (const QFileInfo &file : files)
                benchmark::DoNotOptimize(file.isDir());
            items += files.size();
        }
    }
    state.counters["rows"] = double(items);
}

} // namespace

BENCHMARK(BM_PoolBrowserRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingTheSameFolders)->Unit(benchmark::kMillisecond);
