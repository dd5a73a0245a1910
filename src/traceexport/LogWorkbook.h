#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ExportProgress;

// The spreadsheet export of listed rows: a real .xlsx workbook with one sheet "Exported", list
// row r in sheet row r + 1, list column c in column c, every cell as text. The Debug Trace
// window and its list control both write through it.
namespace LogWorkbook {

struct Options
{
    // Tab, carriage return and line feed each become one blank.
    bool cleanLineBreaks = true;
    // The three cells of a row fill with its level's palette colour (level name in cell 1).
    bool levelColours = true;
};

// A cell whose text was longer than a cell holds, and the characters of it that it keeps.
struct CutCell
{
    QString cell; // "C12"
    qsizetype kept = 0;
    bool operator==(const CutCell &) const = default;
};

struct Result
{
    bool written = false;
    // Why nothing was written; empty when written or cancelled.
    QString error;
    // Rows past the last row a sheet can hold; they are not in the workbook.
    qsizetype rowsLeftOut = 0;
    // The cells whose texts are cut, in the order written.
    QList<CutCell> cutCells;
};

// The rows a sheet holds, and the characters a cell holds (a longer text is cut to that), as
// spreadsheet programs count them: UTF-16 units, so a surrogate pair is two.
constexpr qsizetype MaxRows = 1048576;
constexpr qsizetype MaxCellText = 32767;

// The cells write() writes for these rows: the progress's total.
qint64 cellCount(const QList<QStringList> &rows);

// Writes the workbook to path, whole or not at all, advancing the progress by one per cell.
// A cancelled progress stops it and leaves path as it was.
Result write(const QList<QStringList> &rows,
             const QString &path,
             Options options,
             ExportProgress &progress);

} // namespace LogWorkbook
