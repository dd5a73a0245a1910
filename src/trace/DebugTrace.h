#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The program's one store of diagnostic messages: every entry stays in memory, in the order
// it was made, for the whole run. Nothing is written to a file.
namespace DebugTrace {

struct TraceEntry
{
    QString time; // seconds since the computer started, as text
    QString level; // the level's name
    QString message; // exactly as passed
};

enum Level { Undefined = 0, Critical = 1, Error = 2, Warning = 3, Log = 4, Debug = 5, Comm = 6 };

// Tells an open trace window about each new entry. The window connects to entryAdded and
// copies the entries from that row on into its list.
class TraceNotifier : public QObject
{
    Q_OBJECT
signals:
    void entryAdded(int row);
};

void trace(const QString &message, int level);

const QList<TraceEntry> &traceLog();
TraceNotifier *notifier();

// "Undefined", "Critical", ... for 0 to 6; any other level as its decimal text.
QString levelName(int level);
// The time text of a tick count in sixtieths of a second.
QString timeText(quint32 ticks);

// The clock of the time texts: sixtieths of a second since the computer started. Tests
// install their own; an empty function goes back to the system's clock.
using TickSource = std::function<quint32()>;
void setTickSource(TickSource source);

} // namespace DebugTrace
