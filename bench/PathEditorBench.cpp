// Showing a path file of 10,000 and 100,000 columns in the Path Editor: the file read, its
// columns, headings and two rows put in the grid, and the grid laid out and painted. The time
// must grow in step with the columns.
//   path_editor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "assets/wndPathsEditor.h"
#include "model/classDemo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// A heading line and two rows of values, as wide as asked.
QByteArray wideFile(int columns)
{
    QByteArray headings = ";";
    QByteArray first, second;
    for (int column = 1; column <= columns; ++column) {
        const QByteArray number = QByteArray::number(column);
        const char *tab = column < columns ? "\t" : "\r\n";
        headings += "Column" + number + tab;
        first += number + ".5" + tab;
        second += "-" + number + tab;
    }
    return headings + first + second;
}

void BM_ShowWidePathFile(benchmark::State &state)
{
    const int columns = int(state.range(0));
    QTemporaryDir folder;
    auto demo = std::make_shared<classDemo>();
    demo->SetPoolFolder(FolderItem(folder.filePath(QStringLiteral("pool"))));
    FolderItem(folder.filePath(QStringLiteral("pool/paths"))).createAsFolder();
    demo->SetDataFolder(FolderItem(folder.filePath(QStringLiteral("data"))));
    // The popup loads the first file when the window opens: a small one, so that each round
    // shows the wide file in place of another.
    for (const auto &[name, bytes] : { std::pair { "a.pth", QByteArray(";X\r\n1\r\n") },
                                       std::pair { "wide.pth", wideFile(columns) } }) {
        QFile file(folder.filePath(QStringLiteral("pool/paths/") + QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("the path files could not be written");
            return;
        }
    }
    wndPathsEditor editor;
    editor.init(demo);
    QCoreApplication::processEvents();
    auto *grid = editor.findChild<QTreeWidget *>(QStringLiteral("lbxPathEditor"));
    for (auto _ : state) {
        editor.loadPathFile(QStringLiteral("paths/wide.pth"));
        // The grid's layout waits for the event loop.
        QCoreApplication::processEvents();
        grid->viewport()->repaint();
        state.PauseTiming();
        if (grid->columnCount() != columns + 1)
            state.SkipWithError("the wide file was not shown");
        editor.loadPathFile(QStringLiteral("paths/a.pth"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(columns);
}

} // namespace

BENCHMARK(BM_ShowWidePathFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->Iterations(3);
