// The Debug Trace window over a long log: opening it, changing its filter, sorting it by a heading,
// and tracing 1,000 entries while it is open, at 1,000 and 100,000 entries. Every step includes the
// turn of the event loop that lays out and repaints the list. The trace log lives for the whole
// program and only grows, so the smaller log is measured first and each benchmark tops the log up
// to its size; the iteration counts are fixed so that the log stays near that size. Run it whole,
// without repetitions:
//   build/bench/bin/trace_window_bench
// BM_TraceOnePerTurnRebuilding adds a rebuild of the whole list per entry, what each entry
// would cost if it refreshed the list. The Sorted ones run with the list sorted by its message
// heading, so that every entry has its own place among the rows. The bursts of 10,000 entries
// run last, since they grow the log past its size: from 101,000 to 131,000 entries sorted, then
// to 161,000.
#include "trace/DebugTrace.h"
#include "tracewindows/customListBox.h"
#include "tracewindows/wndTrace.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

const char *const messages[] = {
    "Sent: command::play",
    "Files: deleteFile: Passed folderitem (/tmp/pool/a.png) is not a file",
    "ScriptWriter: WriteScriptsVQK: 12.vqk has been deleted from the data folder",
    "Sent: section::update::12::",
};

// Mixed levels and messages, as the engine link, the file helpers and the script writer make.
void fillLogTo(qsizetype entries)
{
    for (qsizetype k = DebugTrace::traceLog().size(); k < entries; ++k)
        DebugTrace::trace(QString::fromLatin1(messages[k % 4]) + QString::number(k), int(k % 7));
}

// The shared window, open and painted on the offscreen screen, sorted by a column when given.
struct OpenWindow
{
    explicit OpenWindow(int sortColumn = -1)
        : window(wndTrace::instance())
    {
        if (sortColumn >= 0)
            window->lbxTrace()->sortByColumn(sortColumn, Qt::AscendingOrder);
        QCoreApplication::processEvents();
    }
    ~OpenWindow() { delete window; }
    wndTrace *window;
};

void traceOne(qint64 k)
{
    DebugTrace::trace(QStringLiteral("Sent: command::ping ") + QString::number(k), 4);
}

void BM_OpenWindow(benchmark::State &state)
{
    fillLogTo(state.range(0));
    for (auto _ : state)
        OpenWindow open;
    state.counters["entries"] = double(DebugTrace::traceLog().size());
}

constexpr int MessageColumn = 2;

// A text that a quarter of the entries hold, then back to none, in turn.
void filterChange(benchmark::State &state, int sortColumn)
{
    fillLogTo(state.range(0));
    OpenWindow open(sortColumn);
    auto *field = open.window->findChild<QLineEdit *>(QStringLiteral("txtFilter"));
    bool filtered = false;
    for (auto _ : state) {
        filtered = !filtered;
        field->setText(filtered ? QStringLiteral("deleteFile") : QString());
        QCoreApplication::processEvents();
    }
    state.counters["entries"] = double(DebugTrace::traceLog().size());
}

void BM_FilterChange(benchmark::State &state)
{
    filterChange(state, -1);
}

void BM_FilterChangeSorted(benchmark::State &state)
{
    filterChange(state, MessageColumn);
}

// A click on a heading of the list in the store's order, then on it again: the first sort by
// that column, then the other way round. The heading's sort indicator is set as a click sets
// it.
void BM_SortByHeading(benchmark::State &state)
{
    fillLogTo(state.range(0));
    OpenWindow open;
    QHeaderView *heading = open.window->lbxTrace()->horizontalHeader();
    const int column = int(state.range(1));
    const auto order = Qt::SortOrder(state.range(2));
    const auto sortBy = [heading](int column, Qt::SortOrder order) {
        heading->setSortIndicator(column, order);
        QCoreApplication::processEvents();
    };
    for (auto _ : state) {
        if (order == Qt::DescendingOrder) {
            state.PauseTiming();
            sortBy(column, Qt::AscendingOrder);
            state.ResumeTiming();
        }
        sortBy(column, order);
        state.PauseTiming();
        sortBy(-1, Qt::AscendingOrder);
        state.ResumeTiming();
    }
    state.counters["entries"] = double(DebugTrace::traceLog().size());
}

// Each entry in a turn of the event loop of its own: the most an entry can cost.
void traceOnePerTurn(benchmark::State &state, bool rebuild)
{
    fillLogTo(state.range(0));
    OpenWindow open;
    if (rebuild) {
        QObject::connect(DebugTrace::notifier(),
                         &DebugTrace::TraceNotifier::entryAdded,
                         open.window,
                         [list = open.window->lbxTrace()] { list->refreshContents(); });
    }
    qint64 k = 0;
    for (auto _ : state) {
        traceOne(++k);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["entries"] = double(DebugTrace::traceLog().size());
}

void BM_TraceOnePerTurn(benchmark::State &state)
{
    traceOnePerTurn(state, false);
}

void BM_TraceOnePerTurnRebuilding(benchmark::State &state)
{
    traceOnePerTurn(state, true);
}

// Entries at once, as a burst of engine commands makes them, then one turn.
void traceBurst(benchmark::State &state, int entries, int sortColumn)
{
    fillLogTo(state.range(0));
    OpenWindow open(sortColumn);
    qint64 k = 0;
    for (auto _ : state) {
        for (int entry = 0; entry < entries; ++entry)
            traceOne(++k);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * entries);
    state.counters["entries"] = double(DebugTrace::traceLog().size());
}

void BM_TraceBurst(benchmark::State &state)
{
    traceBurst(state, 100, -1);
}

void BM_TraceBurstOf10000(benchmark::State &state)
{
    traceBurst(state, 10000, -1);
}

void BM_TraceBurstOf10000Sorted(benchmark::State &state)
{
    traceBurst(state, 10000, MessageColumn);
}

} // namespace

BENCHMARK(BM_TraceOnePerTurn)->Arg(1000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraceBurst)->Arg(1000)->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterChange)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow)->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceOnePerTurn)->Arg(100000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraceBurst)->Arg(100000)->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilterChange)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterChangeSorted)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByHeading)
    ->ArgNames({ "entries", "column", "descending" })
    ->ArgsProduct({ { 100000 }, { 0, 1, 2 }, { Qt::AscendingOrder, Qt::DescendingOrder } })
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceOnePerTurnRebuilding)
    ->Arg(100000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceBurstOf10000Sorted)
    ->Arg(101000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceBurstOf10000)->Arg(131000)->Iterations(3)->Unit(benchmark::kMillisecond);
