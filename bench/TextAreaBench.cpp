// A wrapping text area given a text of up to 4 MB: one line with no blank, against the same size
// in short lines. Showing it (the text set, the cursor moved to its end, the area painted) must
// take at most three times as long for the one line; typing a character at its end and moving
// the cursor must stay as quick.
//   text_area_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "uikit/TextArea.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

enum Shape { OneLine, ShortLines };

// Letters only: one line has nowhere to break but between two characters.
QString sample(qsizetype size, Shape shape)
{
    QString text(size, Qt::Uninitialized);
    for (qsizetype at = 0; at < size; ++at)
        text[at]
            = shape == ShortLines && at % 64 == 63 ? QChar(u'\n') : QChar(char16_t(u'a' + at % 26));
    return text;
}

// The area as the custom pane shows a script: its size and font, wrapped at its width.
struct ShownArea
{
    ShownArea()
    {
        QFont courier(QStringLiteral("Courier"));
        courier.setStyleHint(QFont::TypeWriter);
        courier.setPointSize(10);
        area.setFont(courier);
        area.resize(369, 246);
        area.show();
        QCoreApplication::processEvents();
    }
    // What the user waits for after a change: the events it raised, and the area repainted.
    void settle()
    {
        QCoreApplication::processEvents();
        area.viewport()->repaint();
    }
    TextArea area;
};

void BM_ShowText(benchmark::State &state)
{
    const QString text = sample(state.range(0), Shape(state.range(1)));
    ShownArea shown;
    for (auto _ : state) {
        shown.area.setExactText(text);
        shown.area.moveCursor(QTextCursor::End);
        shown.settle();
        state.PauseTiming();
        if (shown.area.textCursor().position() + 1 != shown.area.document()->characterCount())
            state.SkipWithError("the cursor is not at the end");
        shown.area.setExactText(QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A key typed, or a cursor key pressed, at the end of the text: one event each, as the user
// sends them, and the area repainted.
void BM_KeyAtEnd(benchmark::State &state)
{
    const QString text = sample(state.range(0), Shape(state.range(1)));
    const auto key = Qt::Key(state.range(2));
    ShownArea shown;
    shown.area.setExactText(text);
    shown.area.moveCursor(QTextCursor::End);
    shown.settle();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_X ? "x" : "");
        QCoreApplication::sendEvent(&shown.area, &press);
        shown.settle();
        // Back to the end, the text as it was, for the next round.
        state.PauseTiming();
        if (key == Qt::Key_X)
            shown.area.textCursor().deletePreviousChar();
        shown.area.moveCursor(QTextCursor::End);
        shown.settle();
        state.ResumeTiming();
    }
    if (shown.area.exactText() != text)
        state.SkipWithError("the text changed");
}

} // namespace

BENCHMARK(BM_ShowText)
    ->ArgsProduct({ { 1 << 20, 4 << 20 }, { OneLine, ShortLines } })
    ->ArgNames({ "bytes", "shape" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_KeyAtEnd)
    ->ArgsProduct({ { 4 << 20 }, { OneLine, ShortLines }, { Qt::Key_X, Qt::Key_Left, Qt::Key_Up } })
    ->ArgNames({ "bytes", "shape", "key" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
