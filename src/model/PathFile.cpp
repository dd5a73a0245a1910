#include "PathFile.h"

#include <QRegularExpression>

namespace PathFile {

namespace {

const QRegularExpression &tabRuns()
{
    static const QRegularExpression runs(QStringLiteral("\t+"));
    return runs;
}

// A line as reading sees it: every run of blanks and Tabs one Tab, nothing at either end.
QString normalised(const QString &line)
{
    QString result = line;
    result.replace(u' ', u'\t');
    result.replace(tabRuns(), QStringLiteral("\t"));
    return result.trimmed();
}

// The cells of a line for a table of the given width: fields past it are dropped, missing
// ones are empty.
QStringList cellsOf(const QString &line, qsizetype width)
{
    QStringList cells = line.split(u'\t');
    cells.resize(width);
    return cells;
}

} // namespace

Table read(const QString &text)
{
    QString unified = text;
    unified.replace(u'\n', u'\r');
    const QStringList lines = unified.split(u'\r');

    QString header;
    for (const QString &line : lines) {
        if (!normalised(line).isEmpty()) {
            header = line.trimmed();
            break;
        }
    }
    const bool named = header.startsWith(u';');
    const QStringList fields = named && header.contains(u'\t') ? header.split(tabRuns())
                                                               : normalised(header).split(u'\t');

    Table table;
    if (named) {
        table.headings = fields;
        table.headings.first().remove(0, 1);
    } else {
        for (qsizetype k = 1; k <= fields.size(); ++k)
            table.headings.append(QStringLiteral("Column ") + QString::number(k));
    }
    for (const QString &line : lines) {
        const QString values = normalised(line);
        if (!values.isEmpty() && !values.startsWith(u';'))
            table.rows.append(cellsOf(values, table.headings.size()));
    }
    return table;
}

QString write(const Table &table)
{
    QString text = u';' + table.headings.join(u'\t') + QStringLiteral("\r\n");
    for (const QStringList &row : table.rows)
        text += row.join(u'\t') + QStringLiteral("\r\n");
    return text;
}

bool readsAsComment(const QStringList &cells)
{
    return normalised(cells.join(u'\t')).startsWith(u';');
}

} // namespace PathFile
