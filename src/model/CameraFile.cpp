/*
 * Turns a camera file's text into key points of thirteen string values each, and back again.
 * Reading splits the text at any line end, trims blanks, treats each inner blank as a Tab and
 * stops at the first line with another count; writing joins the values with Tabs. The refusal
 * check hands TableRow the same rules, and savedName makes the pool path for a typed name.
 */
#include "CameraFile.h"

#include "Files.h"
#include "PoolPath.h"

#include <QRegularExpression>

namespace CameraFile {

const QStringList &headings()
{
    static const QStringList names
        = { "PosX",    "PosY",    "Pos Z", "Alpha", "Beta", "Gamma", "LookAtX",
            "LookAtY", "LookAtZ", "FoV",   "Znear", "Zfar", "Roll" };
    return names;
}

const QStringList &firstKeyPoint()
{
    static const QStringList values
        = { "1", "1", "1", "0", "0", "0", "0", "0", "0", "90.00", "5.000", "100.0", "0.0" };
    return values;
}

namespace {

// Blanks only: a Tab at either end is an empty value, such as a saved empty last cell.
QString withoutOuterBlanks(const QString &line)
{
    qsizetype start = 0, end = line.size();
    // Only blanks are trimmed, so "a\t" keeps its Tab and splits into "a" and an empty field.
    while (start < end && line.at(start) == u' ')
        ++start;
    while (end > start && line.at(end - 1) == u' ')
        --end;
    return line.sliced(start, end - start);
}

} // namespace

Contents read(const QString &text)
{
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    Contents contents;
    for (const QString &raw : text.split(lineEnds)) {
        QString line = withoutOuterBlanks(raw);
        // Two blanks in a row give an empty field between them.
        line.replace(u' ', u'\t');
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        const QStringList fields = line.split(u'\t');
        // At a twelve-field line reading stops, and the lines before it stay.
        if (fields.size() != Fields) {
            contents.malformed = true;
            break;
        }
        contents.keyPoints.append(fields);
    }
    return contents;
}

QString write(const QList<QStringList> &keyPoints)
{
    QString text;
    for (const QStringList &values : keyPoints)
        text += values.join(u'\t') + u'\n';
    return text;
}

std::optional<TableRow::Refusal> refusal(const QStringList &values, const TableRow::Line &line)
{
    // Reading turns every blank into a Tab but collapses no run: an empty value stays a field.
    return TableRow::refusal(values,
                             { .fileKind = QStringLiteral("camera file"),
                               .blanksSeparate = true,
                               .dropsEmptyValues = false },
                             line);
}

std::optional<QString> savedName(const QString &typed)
{
    const QString name = typed.endsWith(QStringLiteral(".cam"), Files::NameCase)
        ? typed
        : typed + QStringLiteral(".cam");
    // Checked after ".cam" is added; an empty entry is refused although it would become ".cam".
    if (typed.isEmpty() || name.startsWith(u'/') || !PoolPath::names(name))
        return std::nullopt;
    return name;
}

} // namespace CameraFile
