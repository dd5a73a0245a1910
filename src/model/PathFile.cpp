#include "PathFile.h"

#include <QRegularExpression>

#include <algorithm>

namespace PathFile {

namespace {

const QRegularExpression &tabRuns()
{
    static const QRegularExpression runs(QStringLiteral("\t+"));
    return runs;
}

// Only blanks and Tabs surround values: every other character, a no-break space or a form
// feed included, belongs to the value it stands beside.
QString withoutBlanksAtEnds(const QString &line)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && blank(line.at(from)))
        ++from;
    while (to > from && blank(line.at(to - 1)))
        --to;
    return line.sliced(from, to - from);
}

// A line as reading sees it: every run of blanks and Tabs one Tab, nothing at either end.
QString normalised(const QString &line)
{
    QString result = line;
    result.replace(u' ', u'\t');
    result.replace(tabRuns(), QStringLiteral("\t"));
    return withoutBlanksAtEnds(result);
}

} // namespace

Table read(const QString &text)
{
    QString unified = text;
    unified.replace(u'\n', u'\r');
    const QStringList lines = unified.split(u'\r');

    QString header;
    Table table;
    qsizetype widest = 0;
    for (const QString &line : lines) {
        const QString values = normalised(line);
        if (values.isEmpty())
            continue;
        if (header.isNull())
            header = withoutBlanksAtEnds(line);
        if (values.startsWith(u';'))
            continue;
        table.rows.append(values.split(u'\t'));
        widest = std::max(widest, table.rows.last().size());
    }

    // A heading line is split at Tabs alone, as the editor writes it, so that names holding
    // blanks ("Column 1") read back whole; but where the rows hold more values than that gives
    // names, blanks separate the names too, as they do the values.
    const bool named = header.startsWith(u';');
    const QStringList atTabs = header.split(tabRuns());
    const QStringList fields
        = named && atTabs.size() >= widest ? atTabs : normalised(header).split(u'\t');
    if (named) {
        table.headings = fields;
        table.headings.first().remove(0, 1);
    }
    // Without a heading line, and for rows longer than it, the columns are named by number: no
    // value is left out.
    const qsizetype columns = std::max(fields.size(), widest);
    while (table.headings.size() < columns)
        table.headings.append(QStringLiteral("Column ")
                              + QString::number(table.headings.size() + 1));
    for (QStringList &row : table.rows)
        row.resize(columns);
    return table;
}

QString write(const Table &table)
{
    QString text = u';' + table.headings.join(u'\t') + QStringLiteral("\r\n");
    for (const QStringList &row : table.rows)
        text += row.join(u'\t') + QStringLiteral("\r\n");
    return text;
}

std::optional<TableRow::Refusal> refusal(const QStringList &cells, const FileEncoding &encoding)
{
    // Reading turns every blank into a Tab and every run of Tabs into one. The heading line
    // comes first, so no row is at the start of the file.
    return TableRow::refusal(cells,
                             { .fileKind = QStringLiteral("path file"),
                               .blanksSeparate = true,
                               .dropsEmptyValues = true },
                             { .encoding = encoding, .first = false });
}

} // namespace PathFile
