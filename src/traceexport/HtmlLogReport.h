#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class ExportProgress;

// The HTML log report: an XHTML 1.0 Transitional page with the date of the export and one
// table row, coloured by level, per listed trace entry. The Debug Trace window builds it from
// the rows it lists; nothing reads it back.
namespace HtmlLogReport {

// The report's bytes (UTF-8) for rows as the list shows them: time, level name, message. Rows
// of a level without a colour of its own get no table row but keep their place in the numbering.
// Advances the progress by one per row; nothing when it is cancelled on the way.
std::optional<QByteArray>
build(const QList<QStringList> &rows, QDate date, ExportProgress &progress);

// "Log_OBN_TQ_" with the day, month and year, "_", the hour, minute and second, ".html"; the
// numbers without leading zeros.
QString suggestedFileName(const QDateTime &timestamp);

// The time an export starts. Tests install a fixed one; an empty function restores the system's.
using Clock = std::function<QDateTime()>;
void setClock(Clock clock);
QDateTime now();

} // namespace HtmlLogReport
