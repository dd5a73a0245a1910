// The Debug Trace window over a long log: opening it, changing its filter, sorting it by a heading,
// and tracing 1,000 entries while it is open, at 1,000 and 100,000 entries. Every step includes the
// turn of the event loop that lays out and repaints the list. The trace log lives for the whole
// program and only grows, so the smaller log is measured first and each benchmark tops the log up
// to its size; the iteration counts are fixed so that the log stays near that size.
// BM_TraceOnePerTurnRebuilding adds a rebuild of the whole list per entry, what each entry
// would cost if it refreshed the list. The Sorted ones run with the list sorted by its message
// heading, so that every entry has its own place among the rows. The bursts of 10,000 entries
// run last, since they grow the log past its size: from 101,000 to 131,000 entries sorted, then
// to 161,000.
// The BM_Long ones trace messages of 4 MB, as a custom section's script sent to an engine makes
// them (one line, and short lines), beside small ones: one traced while the window is open,
// until the list has painted it, and the window opened until it has painted its list, each with
// every row in view one of that kind. They need a log of their own, so the program runs twice,
// without repetitions:
//   build/release-bench/bin/trace_window_bench --benchmark_filter=-BM_Long
//   build/release-bench/bin/trace_window_bench --benchmark_filter=BM_Long
#include "trace/DebugTrace.h"
#include "tracewindows/customListBox.h"
#include "tracewindows/wndTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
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

enum MessageKind { Small, OneLine, ShortLines };

// A command that sends a section whose script is 4 MB, in one line or in lines of 35
// characters that end in CR LF; or a small one.
QString messageOf(MessageKind kind)
{
    const QString command = QStringLiteral("Sent: section::update::12::[custom]::");
    if (kind == Small)
        return command + QStringLiteral("render();");
    const QString line = QStringLiteral("move(1.5, 2.25); turn(90); draw(); ");
    const QString end = kind == OneLine ? QStringLiteral(" ") : QStringLiteral("\r\n");
    QString message = command;
    message.reserve(4 * 1024 * 1024 + line.size() + end.size());
    while (message.size() < 4 * 1024 * 1024)
        message += line + end;
    return message;
}

// Watches the list's paints: how many, and how many rows it listed at the last one.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(customListBox *list)
        : m_list(list)
    {
        list->viewport()->installEventFilter(this);
    }
    int paints = 0;
    int paintedRows = -1;

    // Turns of the event loop until the list has painted itself with that many rows; ten
    // minutes at most.
    void waitForPaintOf(int rows)
    {
        QElapsedTimer waited;
        waited.start();
        while (paintedRows < rows && waited.elapsed() < 600000)
            QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            paintedRows = m_list->ListCount();
        }
        return false;
    }

private:
    customListBox *m_list;
};

// More entries than the list shows at the window's size.
constexpr int RowsInView = 16;

// Entries of the kind in every row in view.
QString traceRowsInView(MessageKind kind)
{
    const QString message = messageOf(kind);
    for (int k = 0; k < RowsInView; ++k)
        DebugTrace::trace(message, 4);
    return message;
}

// One entry, traced while the window is open, until the list has painted it.
void BM_LongTraced(benchmark::State &state)
{
    const QString message = traceRowsInView(MessageKind(state.range(0)));
    OpenWindow open;
    PaintWatch watch(open.window->lbxTrace());
    for (auto _ : state) {
        DebugTrace::trace(message, 4);
        watch.waitForPaintOf(int(DebugTrace::traceLog().size()));
    }
    state.counters["paints"] = benchmark::Counter(watch.paints, benchmark::Counter::kAvgIterations);
}

// The window opened until it has painted its list.
void BM_LongOpenWindow(benchmark::State &state)
{
    traceRowsInView(MessageKind(state.range(0)));
    int paints = 0;
    for (auto _ : state) {
        wndTrace *window = wndTrace::instance();
        PaintWatch watch(window->lbxTrace());
        watch.waitForPaintOf(int(DebugTrace::traceLog().size()));
        paints += watch.paints;
        delete window;
    }
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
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
BENCHMARK(BM_LongTraced)
    ->ArgName("kind")
    ->DenseRange(Small, ShortLines)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongOpenWindow)
    ->ArgName("kind")
    ->DenseRange(Small, ShortLines)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
