/*
 * Decides whether a row of cell values can be written as one line of a Tab-separated file and read
 * back unchanged. The checks run in a fixed order (line ends, Tabs, blanks where the reading
 * splits on them, a leading ";", an empty line, empty cells before values, then characters the
 * line's encoding cannot carry), and the first that fails gives the refusal. An empty optional
 * means the row passes every check.
 */
#include "TableRow.h"

#include "AssetFile.h"

#include <algorithm>

namespace TableRow {

namespace {

Refusal refused(const QString &title, const QString &why)
{
    // Every refusal's reason ends with the same sentence, so callers can show why as it stands.
    return { title, why + QStringLiteral(" The cell keeps its previous value.") };
}

bool holds(const QStringList &values, QChar character)
{
    return std::any_of(values.begin(), values.end(), [character](const QString &value) {
        return value.contains(character);
    });
}

} // namespace

// reading says how the file kind splits and drops values, and line gives the encoding and whether
// this is the file's first line.
std::optional<Refusal> refusal(const QStringList &values, const Reading &reading, const Line &line)
{
    if (holds(values, u'\r') || holds(values, u'\n'))
        return refused(QStringLiteral("A value cannot hold a line end"),
                       QStringLiteral("A line end ends the line in a %1, so the rest of the value "
                                      "would be read as another row.")
                           .arg(reading.fileKind));
    if (holds(values, u'\t'))
        return refused(QStringLiteral("A value cannot hold a Tab"),
                       QStringLiteral("Tabs separate the values in a %1, so the value would be "
                                      "read back as more than one.")
                           .arg(reading.fileKind));
    if (reading.blanksSeparate && holds(values, u' '))
        return refused(QStringLiteral("A value cannot hold a blank"),
                       QStringLiteral("Blanks separate the values in a %1 as Tabs do, so the "
                                      "value would be read back as more than one.")
                           .arg(reading.fileKind));

    // The values that reading keeps: every one, or the ones that are not empty.
    const auto kept = [&reading](const QString &value) {
        // Where reading keeps empty values every value counts as kept, so the empty-cell check
        // below can never refuse.
        return !reading.dropsEmptyValues || !value.isEmpty();
    };
    const auto firstKept = std::find_if(values.begin(), values.end(), kept);
    // Only the first kept value is checked for ";", since values that reading drops do not count
    // as the start of the row.
    if (firstKept != values.end() && firstKept->startsWith(u';'))
        return refused(QStringLiteral("A row cannot begin with \";\""),
                       QStringLiteral("Lines that begin with \";\" are comments in a %1, so the "
                                      "row would be lost.")
                           .arg(reading.fileKind));
    // A line of one empty value is empty whatever the reading, and empty lines are skipped.
    if (firstKept == values.end() || values.join(u'\t').isEmpty())
        return refused(QStringLiteral("A row cannot be empty"),
                       QStringLiteral("Lines without values are skipped in a %1, so the row would "
                                      "be lost.")
                           .arg(reading.fileKind));
    // base() turns the reverse iterator into one past the last kept value, so [firstKept,
    // lastKept) spans from the first kept value to the last.
    const auto lastKept = std::find_if(values.rbegin(), values.rend(), kept).base();
    // With empty values dropped, ["", "a"] and ["a", "", "b"] are refused, while ["a", "b", ""]
    // passes because a trailing empty cell moves nothing.
    if (firstKept != values.begin() || !std::all_of(firstKept, lastKept, kept))
        return refused(QStringLiteral("An empty cell cannot stand before a value"),
                       QStringLiteral("A %1 drops empty values, so the values after an empty cell "
                                      "would move one column to the left when the file is read "
                                      "again.")
                           .arg(reading.fileKind));

    // The values joined by Tabs are the line as written; Part::Start is passed only for the file's
    // first line.
    const std::optional<AssetFile::Misreading> misread
        = AssetFile::misreading(values.join(u'\t'),
                                line.encoding,
                                line.first ? AssetFile::Part::Start : AssetFile::Part::Inside);
    if (!misread)
        return std::nullopt;
    // A line alone never tells whether the file's bytes are all UTF-8: what it can be refused
    // for is a character or, first in the file, a byte-order mark.
    return refused((misread->kind == AssetFile::Misreading::Unheld
                        ? QStringLiteral("A value cannot hold %1")
                        : QStringLiteral("A row cannot begin with %1"))
                       .arg(misread->characters),
                   misread->why);
}

} // namespace TableRow
