#include "LogWorkbook.h"

#include "ExportProgress.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// The colours of the spreadsheet's default palette that the levels' colour indices name:
// Log 36, Error 3, Debug 4, Warning 45, Critical 23.
struct LevelFill
{
    const char *level;
    lxw_color_t colour;
};

const LevelFill levelFills[] = {
    { "Log", 0xFFFF99 },     { "Error", 0xFF0000 },    { "Debug", 0x00FF00 },
    { "Warning", 0xFF9900 }, { "Critical", 0x0066CC },
};

QString libraryError(const char *what, lxw_error error)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromUtf8(lxw_strerror(error)));
}

// The library refuses a text of more characters than this, counted as it is handed over: each
// code point of the UTF-8 as one, so a surrogate pair as one and an escape written here as seven.
constexpr qsizetype libraryTextLimit = 32767;

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether the library writes the UTF-16 unit as its "_xHHHH_" escape: the control characters
// XML has no place for, and the carriage return, which a reader would turn into a line feed. It
// escapes them once it has measured the text, where each counts as one character.
bool libraryEscapes(char16_t unit)
{
    return unit > 0 && unit < 0x20 && unit != u'\t' && unit != u'\n';
}

// Whether the UTF-16 unit, outside a surrogate pair, must reach the library as its escape: the
// library takes the text as a C string, which a NUL ends, and passes on U+FFFE, U+FFFF and half
// of a pair, for which XML has no place.
bool needsOwnEscape(char16_t unit)
{
    return unit == 0 || QChar::isSurrogate(unit) || unit == 0xFFFE || unit == 0xFFFF;
}

bool isLineBreak(QChar c)
{
    return c == u'\t' || c == u'\r' || c == u'\n';
}

struct CellText
{
    QString written;
    // The characters of the text that the cell holds, as a reader shows them.
    qsizetype kept = 0;
    bool cut = false;
};

// The text that makes a reader show the cell's text. A character the format cannot hold is
// written as its "_xHHHH_" escape, here or by the library, and an underscore that would begin
// "_xHHHH_" as its own, "_x005F_". A cell holds MaxCellText characters as a reader counts them:
// an escape as the one character it stands for, a surrogate pair as two. What the library is
// handed must also stay within its own limit, where the escapes written here count seven. A
// longer text is cut to what fits both, never inside a character or an escape.
CellText cellText(const QString &text, bool cleanLineBreaks)
{
    static const QString escapedUnderscore = QStringLiteral("_x005F_");
    static const QString blank = QStringLiteral(" ");
    const auto isPair = [&text](qsizetype at) {
        return text.at(at).isHighSurrogate() && at + 1 < text.size()
            && text.at(at + 1).isLowSurrogate();
    };
    // Whether the character there reaches the cell as an escape, which begins with "_".
    const auto becomesEscape = [&](qsizetype at) {
        const QChar c = text.at(at);
        return !(cleanLineBreaks && isLineBreak(c)) && !isPair(at)
            && (libraryEscapes(c.unicode()) || needsOwnEscape(c.unicode()));
    };
    // Whether "_xHHHH" begins there and is followed by what is written beginning with "_", so
    // that a reader would show it as the character HHHH.
    const auto beginsEscape = [&](qsizetype at) {
        return at + 7 <= text.size() && text.at(at) == u'_' && text.at(at + 1) == u'x'
            && std::all_of(text.begin() + at + 2, text.begin() + at + 6, isHexDigit)
            && (text.at(at + 6) == u'_' || becomesEscape(at + 6));
    };
    CellText cell;
    qsizetype handedOver = 0;
    cell.written.reserve(std::min(text.size(), LogWorkbook::MaxCellText));
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text.at(at);
        const bool pair = isPair(at);
        const QStringView character = QStringView(text).mid(at, pair ? 2 : 1);
        QString escaped;
        QStringView piece = character;
        if (beginsEscape(at)) {
            piece = escapedUnderscore;
        } else if (cleanLineBreaks && isLineBreak(c)) {
            piece = blank;
        } else if (!pair && needsOwnEscape(c.unicode())) {
            escaped = QString::asprintf("_x%04X_", unsigned(c.unicode()));
            piece = escaped;
        }
        const qsizetype counted = pair ? 1 : piece.size();
        if (cell.kept + character.size() > LogWorkbook::MaxCellText
            || handedOver + counted > libraryTextLimit) {
            cell.cut = true;
            break;
        }
        cell.written += piece;
        cell.kept += character.size();
        handedOver += counted;
        at += character.size();
    }
    return cell;
}

QString cellName(qsizetype row, qsizetype column)
{
    char name[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(name, lxw_row_t(row), lxw_col_t(column));
    return QString::fromLatin1(name);
}

// Owns the library's workbook until it is closed; a workbook that is not closed writes nothing.
struct Workbook
{
    lxw_workbook *book = nullptr;
    ~Workbook()
    {
        if (book)
            lxw_workbook_free(book);
    }
    lxw_error close()
    {
        const lxw_error error = workbook_close(book);
        book = nullptr;
        return error;
    }
};

} // namespace

qint64 LogWorkbook::cellCount(const QList<QStringList> &rows)
{
    qint64 cells = 0;
    for (qsizetype r = 0; r < std::min(rows.size(), MaxRows); ++r)
        cells += rows.at(r).size();
    return cells;
}

LogWorkbook::Result LogWorkbook::write(const QList<QStringList> &rows,
                                       const QString &path,
                                       Options options,
                                       ExportProgress &progress)
{
    Result result;
    result.rowsLeftOut = std::max<qsizetype>(0, rows.size() - MaxRows);
    // The library writes a file of its own; its bytes reach the chosen place through
    // WholeFile, so that a failure or a cancel never leaves half a workbook there.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        result.error = QStringLiteral("No temporary folder: ") + scratch.errorString();
        return result;
    }
    const QByteArray scratchFolder = QFile::encodeName(scratch.path());
    const QByteArray built = QFile::encodeName(scratch.filePath(QStringLiteral("Exported.xlsx")));
    lxw_workbook_options bookOptions {};
    // Rows are written in order, so the library need not keep them all in memory.
    bookOptions.constant_memory = LXW_TRUE;
    bookOptions.tmpdir = const_cast<char *>(scratchFolder.constData());
    Workbook workbook { workbook_new_opt(built.constData(), &bookOptions) };
    if (!workbook.book) {
        result.error = QStringLiteral("The spreadsheet library could not start a workbook.");
        return result;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.book, "Exported");
    if (!sheet) {
        result.error = QStringLiteral("The spreadsheet library could not add a sheet.");
        return result;
    }
    QList<std::pair<QString, lxw_format *>> fills;
    if (options.levelColours) {
        for (const LevelFill &fill : levelFills) {
            lxw_format *format = workbook_add_format(workbook.book);
            if (!format) {
                result.error = QStringLiteral("The spreadsheet library could not add a format.");
                return result;
            }
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, fill.colour);
            fills.append({ QLatin1String(fill.level), format });
        }
    }

    for (qsizetype r = 0; r < std::min(rows.size(), MaxRows); ++r) {
        if (progress.cancelled())
            return result;
        const QStringList &row = rows.at(r);
        lxw_format *format = nullptr;
        for (const auto &[level, fill] : std::as_const(fills)) {
            if (row.value(1) == level) {
                format = fill;
                break;
            }
        }
        for (qsizetype c = 0; c < row.size(); ++c) {
            const CellText cell = cellText(row.at(c), options.cleanLineBreaks);
            if (cell.cut)
                result.cutCells.append({ cellName(r, c), cell.kept });
            const QByteArray text = cell.written.toUtf8();
            const lxw_error error = worksheet_write_string(
                sheet, lxw_row_t(r), lxw_col_t(c), text.constData(), format);
            if (error != LXW_NO_ERROR) {
                result.error = libraryError("Writing a cell", error);
                return result;
            }
            progress.advance();
        }
    }

    if (const lxw_error error = workbook.close(); error != LXW_NO_ERROR) {
        result.error = libraryError("Writing the workbook", error);
        return result;
    }
    QFile workbookFile(QFile::decodeName(built));
    if (!workbookFile.open(QIODevice::ReadOnly)) {
        result.error = workbookFile.errorString();
        return result;
    }
    result.written = WholeFile::write(
        path, workbookFile, result.error, [&progress] { return progress.cancelled(); });
    return result;
}
