#pragma once

#include "TableRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A path file: the key points of a path as a table of texts, one line per key point and one
// Tab-separated value per data column, under a heading line that begins with ";". Reading is
// lenient (blanks and Tabs separate alike, any line end, ";" lines are comments); values are
// never parsed. The Path Editor shows a table in its grid and writes it back.
namespace PathFile {

struct Table
{
    // One heading per data column; never empty.
    QStringList headings;
    // Each row holds one cell per data column.
    QList<QStringList> rows;
};

// The table of a file's text, with a column for every value of every row. The first line that
// is not blank names the columns: a heading line is split at Tabs only when that names as many
// columns as the longest row has values, so that headings with blanks (the "Column 1" that a
// file without heading line gets) read back as they were written; otherwise blanks separate
// the headings as well. Columns that no heading names are named "Column k", k from 1.
Table read(const QString &text);
// The heading line, then one line per row, each ended by CR LF.
QString write(const Table &table);
// Why a row, one cell per data column, would read back as other values or as none when its
// file, in the encoding, is read again; nothing when it reads back as it is.
std::optional<TableRow::Refusal> refusal(const QStringList &cells, const FileEncoding &encoding);

} // namespace PathFile
