// A wrapping text area given a text of up to 4 MB: one line with no blank, against the same size
// in short lines. Showing it (the text set, the cursor moved to its end, the area painted) should
// take at most three times as long for the one line; the toolkit's own editor, breaking its rows
// anywhere, shows the same one line for scale. Typing a character at its end and moving
// the cursor must stay as quick. A key typed at the end of a line of 1 MB with no blank must take
// at most one and a half times as long in a wrapping area as in one that does not wrap. After 64
// pastes of 4,000 letters at one place, one more paste and a key typed there each take less than
// a second.
//   text_area_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "uikit/TextArea.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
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

// The area as the custom pane shows a script: its size and font, wrapped at its width, and its
// vertical scroll bar always shown, as every wrapping area of the windows has it.
template <class Area>
struct Shown
{
    Shown()
    {
        QFont courier(QStringLiteral("Courier"));
        courier.setStyleHint(QFont::TypeWriter);
        courier.setPointSize(10);
        area.setFont(courier);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
    Area area;
};
using ShownArea = Shown<TextArea>;

// The text set as the windows set it; the toolkit's own editor, for scale, breaks its rows
// anywhere, without which one line of megabytes would take minutes.
void setText(TextArea &area, const QString &text)
{
    area.setExactText(text);
}
void setText(QPlainTextEdit &area, const QString &text)
{
    area.setWordWrapMode(QTextOption::WrapAnywhere);
    area.setPlainText(text);
}

template <class Area>
void BM_ShowText(benchmark::State &state)
{
    const QString text = sample(state.range(0), Shape(state.range(1)));
    Shown<Area> shown;
    for (auto _ : state) {
        setText(shown.area, text);
        shown.area.moveCursor(QTextCursor::End);
        shown.settle();
        state.PauseTiming();
        if (shown.area.textCursor().position() + 1 != shown.area.document()->characterCount())
            state.SkipWithError("the cursor is not at the end");
        setText(shown.area, QString());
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
    shown.area.setLineWrapMode(QPlainTextEdit::LineWrapMode(state.range(3)));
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

void pressKey(QWidget &target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&target, &press);
}

// A paste, or a letter typed, where 64 pastes of 4,000 letters went before, each at the end of
// the one before: a paragraph of 256,000 letters built by pastes.
void BM_AfterPastes(benchmark::State &state)
{
    const bool paste = state.range(0) != 0;
    ShownArea shown;
    QGuiApplication::clipboard()->setText(sample(4000, OneLine));
    for (int i = 0; i < 64; ++i) {
        pressKey(shown.area, Qt::Key_V, Qt::ControlModifier, QString());
        shown.settle();
    }
    const QString built = shown.area.exactText();
    for (auto _ : state) {
        if (paste)
            pressKey(shown.area, Qt::Key_V, Qt::ControlModifier, QString());
        else
            pressKey(shown.area, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        shown.settle();
        state.PauseTiming();
        // A letter typed after a paste is undone with it.
        if (paste)
            pressKey(shown.area, Qt::Key_Z, Qt::ControlModifier, QString());
        else
            shown.area.textCursor().deletePreviousChar();
        shown.settle();
        state.ResumeTiming();
    }
    if (shown.area.exactText() != built || built.size() != 64 * 4000)
        state.SkipWithError("the text is not the pastes");
    QGuiApplication::clipboard()->clear();
}

} // namespace

BENCHMARK_TEMPLATE(BM_ShowText, TextArea)
    ->ArgsProduct({ { 1 << 20, 4 << 20 }, { OneLine, ShortLines } })
    ->ArgNames({ "bytes", "shape" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_TEMPLATE(BM_ShowText, QPlainTextEdit)
    ->ArgsProduct({ { 4 << 20 }, { OneLine, ShortLines } })
    ->ArgNames({ "bytes", "shape" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_KeyAtEnd)
    ->ArgsProduct({ { 4 << 20 },
                    { OneLine, ShortLines },
                    { Qt::Key_X, Qt::Key_Left, Qt::Key_Up },
                    { QPlainTextEdit::WidgetWidth } })
    ->ArgsProduct({ { 1 << 20 },
                    { OneLine },
                    { Qt::Key_X },
                    { QPlainTextEdit::WidgetWidth, QPlainTextEdit::NoWrap } })
    ->ArgNames({ "bytes", "shape", "key", "wrap" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

BENCHMARK(BM_AfterPastes)
    ->ArgNames({ "paste" })
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
