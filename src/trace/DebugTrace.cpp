/*
 * Keeps one process-wide trace log. trace appends an entry with a time stamp and a level name,
 * then tells listeners the new entry's index through the notifier. Time comes from an injected
 * tick source, else the steady clock in sixtieths of a second.
 */
#include "DebugTrace.h"

#include "platform/NumberText.h"

#include <chrono>

namespace {

quint32 systemTicks()
{
    // steady_clock counts from the system's start on Linux; the tick count is 32 bits wide.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Example: 1500 ms gives 1500 * 60 / 1000 = 90 ticks; the cast keeps the low 32 bits.
    return static_cast<quint32>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count()
                                * 60 / 1000);
}

struct TraceState
{
    QList<DebugTrace::TraceEntry> log;
    DebugTrace::TickSource ticks;
    DebugTrace::TraceNotifier notifier;
};

TraceState &state()
{
    // Created on first call and shared by every function here.
    static TraceState instance;
    return instance;
}

} // namespace

void DebugTrace::trace(const QString &message, int level)
{
    TraceState &s = state();
    const quint32 ticks = s.ticks ? s.ticks() : systemTicks();
    s.log.append({ timeText(ticks), levelName(level), message });
    // Emitted after the append, so a listener can read the entry at that index in traceLog.
    emit s.notifier.entryAdded(int(s.log.size()) - 1);
}

const QList<DebugTrace::TraceEntry> &DebugTrace::traceLog()
{
    return state().log;
}

DebugTrace::TraceNotifier *DebugTrace::notifier()
{
    return &state().notifier;
}

QString DebugTrace::levelName(int level)
{
    static const char *const names[]
        = { "Undefined", "Critical", "Error", "Warning", "Log", "Debug", "Comm" };
    // A level out of range, negative included, shows as its number, for example "9".
    if (level >= 0 && level < int(std::size(names)))
        return QString::fromLatin1(names[level]);
    return QString::number(level);
}

QString DebugTrace::timeText(quint32 ticks)
{
    // Example: 90 ticks gives CStr(1.5).
    return CStr(double(ticks) / 60.0);
}

void DebugTrace::setTickSource(TickSource source)
{
    // An empty source brings back the system clock, because trace tests the source before calling
    // it.
    state().ticks = std::move(source);
}
