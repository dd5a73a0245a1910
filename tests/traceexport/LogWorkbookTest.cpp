/*
 * Writes small lists of log rows with LogWorkbook::write and reads each file back with
 * readWorkbook to check every cell's text and fill. The fixture's write helper sizes an
 * ExportProgress from cellCount and, when the workbook is written, checks that the progress
 * reached its total, so every test also checks the counting. Cases cover line-break cleaning and
 * level colours, texts that look like the format's escapes, texts cut to the cell limit, rows past
 * the last sheet row, and failed or cancelled writes that must leave no file.
 */
#include "traceexport/LogWorkbook.h"
#include "support/WorkbookReader.h"
#include "traceexport/ExportProgress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace LogWorkbook {
// Lets gtest print a CutCell in failure messages; it sits in the LogWorkbook namespace so that
// argument-dependent lookup finds it.
void PrintTo(const CutCell &cut, std::ostream *out)
{
    *out << cut.cell.toStdString() << " keeps " << cut.kept;
}
} // namespace LogWorkbook

namespace {

class LogWorkbookTest : public ::testing::Test
{
protected:
    LogWorkbook::Result write(const QList<QStringList> &rows, LogWorkbook::Options options = {})
    {
        ExportProgress progress(LogWorkbook::cellCount(rows));
        const LogWorkbook::Result result = LogWorkbook::write(rows, path, options, progress);
        if (result.written) {
            // Only written workbooks are held to a full count, so a failed or cancelled write may
            // stop counting early.
            EXPECT_EQ(progress.done(), progress.total());
        }
        return result;
    }

    // QTemporaryDir removes the folder with the fixture, so every test writes a fresh
    // Exported.xlsx.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Exported.xlsx"));
};

TEST_F(LogWorkbookTest, OneSheetWithEveryCellAsTextAndTheLevelRowsFilled)
{
    struct Case
    {
        QStringList row;
        QStringList written;
        const char *fill;
    };
    // With the default options a tab, a lone CR and a lone LF each become one space and CR LF
    // becomes two, markup stays as it is, and the level name picks one fill for all three cells of
    // the row; Undefined, Comm and a level given as a number get none.
    const Case cases[] = {
        { { "1.5", "Log", "tab\there" }, { "1.5", "Log", "tab here" }, "FFFF99" },
        { { "2", "Error", "two\r\nlines" }, { "2", "Error", "two  lines" }, "FF0000" },
        { { "3", "Debug", "cr\ronly" }, { "3", "Debug", "cr only" }, "00FF00" },
        { { "4", "Warning", "<b>&amp;</b>" }, { "4", "Warning", "<b>&amp;</b>" }, "FF9900" },
        { { "5", "Critical", "lf\nonly" }, { "5", "Critical", "lf only" }, "0066CC" },
        { { "6", "Undefined", "x" }, { "6", "Undefined", "x" }, "" },
        { { "7", "Comm", "ünïcödé ✓" }, { "7", "Comm", "ünïcödé ✓" }, "" },
        { { "8", "7", "a level number" }, { "8", "7", "a level number" }, "" },
        { { "9", "Log", "" }, { "9", "Log", "" }, "FFFF99" },
    };
    QList<QStringList> rows;
    QList<WorkbookCell> expected;
    for (const Case &c : cases) {
        rows.append(c.row);
        for (int column = 0; column < 3; ++column) {
            // Read-back rows and columns count from one: the row is the list's size just after the
            // append, so the first case is row 1.
            expected.append(
                { int(rows.size()), column + 1, c.written[column], QLatin1String(c.fill) });
        }
    }
    const LogWorkbook::Result result = write(rows);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    EXPECT_EQ(result.rowsLeftOut, 0);

    const QList<WorkbookSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, "Exported");
    EXPECT_EQ(sheets[0].cells, expected);
}

TEST_F(LogWorkbookTest, WithoutCleaningOrColoursTheCellsKeepTheirTabsAndLineFeeds)
{
    // With both options off the text is written untouched and without fill, even for an Error row.
    const LogWorkbook::Result result = write({ { "1", "Error", "a\tb\nc" } },
                                             { .cleanLineBreaks = false, .levelColours = false });
    ASSERT_TRUE(result.written);
    const QList<WorkbookSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    const QList<WorkbookCell> expected
        = { { 1, 1, "1", "" }, { 1, 2, "Error", "" }, { 1, 3, "a\tb\nc", "" } };
    EXPECT_EQ(sheets[0].cells, expected);
}

// A reader turns every _xHHHH_ of a cell's text into the character HHHH: texts that hold such
// runs themselves, or characters that XML or a C string cannot hold, must still read back as
// they were.
TEST_F(LogWorkbookTest, TextsThatLookLikeTheFormatsEscapesReadBackExactly)
{
    // These include runs with doubled underscores, malformed runs and back-to-back runs, all of
    // which must come back literally rather than as the characters a reader would make of them.
    const QString texts[] = {
        "_x0041_",
        "_x005F_x0041_",
        "a_x00e9_b_x00E9_c",
        "__x0041__",
        "_x0041__x0042_",
        "_x004G_ _X0041_ _x041_ _x0041",
        "line\rbreak_x000D_ and a bell \a_x0007_",
        QStringLiteral("nul") + QChar(0) + QStringLiteral("after"),
        QStringLiteral("not characters: \uFFFF \uFFFE, kept: \uFFFD"),
        QStringLiteral("controls \x01\x0B\x0C\x1F\x7F, a pair \U0001F600"),
        QStringLiteral("half pairs ") + QChar(0xD83D) + u'x' + QChar(0xDE00),
        // The escape written for the next character completes "_x0041" into one.
        QStringLiteral("_x0041") + QChar(1) + QStringLiteral(" _x0042") + QChar(0)
            + QStringLiteral(" _x0043") + QChar(0xFFFF) + QStringLiteral(" _x0044\r"),
    };
    // These texts hold CR but no tab or LF, so cleaning can change only their CRs.
    for (const bool cleanLineBreaks : { false, true }) {
        SCOPED_TRACE(cleanLineBreaks ? "line breaks cleaned" : "line breaks kept");
        QList<QStringList> rows;
        for (const QString &text : texts)
            rows.append({ text });
        ASSERT_TRUE(write(rows, { .cleanLineBreaks = cleanLineBreaks, .levelColours = false })
                        .written);
        const QList<WorkbookSheet> sheets = readWorkbook(path);
        ASSERT_EQ(sheets.size(), 1);
        ASSERT_EQ(sheets[0].cells.size(), std::size(texts));
        for (int k = 0; k < int(std::size(texts)); ++k) {
            QString expected = texts[k];
            // Cleaning turns each CR into one space; the characters 0x0B and 0x0C are not line
            // breaks to it and stay.
            if (cleanLineBreaks)
                expected.replace(u'\r', u' ');
            // Compared as UTF-16: half of a surrogate pair has no UTF-8 of its own.
            EXPECT_EQ(sheets[0].cells[k].text, expected) << expected.toStdString();
        }
    }
}

TEST_F(LogWorkbookTest, AnEmptyListGivesTheNamedSheetAlone)
{
    ASSERT_TRUE(write({}).written);
    const QList<WorkbookSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, "Exported");
    EXPECT_TRUE(sheets[0].cells.isEmpty());
}

// A cell holds MaxCellText characters as a reader shows them: a character written as its
// escape counts one, a surrogate pair two, as spreadsheet programs count it. The library takes
// no text of more than 32767 characters as it is handed over, where the escapes that are not its
// own count seven each and a pair one, so those escapes can cut a text sooner. Either way a cut
// never falls inside a character or an escape, and the cell is named with what it keeps.
TEST_F(LogWorkbookTest, TextsLongerThanACellHoldsAreCutNeverInsideACharacter)
{
    const qsizetype max = LogWorkbook::MaxCellText;
    const QString pair = QStringLiteral("\U0001F600");
    // A NUL counts seven against the library's limit: after max-3 letters it would end at max+4,
    // so it is left out, and because a cut keeps only a prefix, the letter after it goes too.
    const QChar nul(0);
    // 5,000 of these plus 99 letters keep all 5,099 characters, so they count one each; at seven
    // each, the 5,000 alone would pass 32767.
    const QString controls(5000, QChar(1));
    struct Case
    {
        const char *name;
        QString text;
        QString readBack;
    };
    // Worked numbers with max 32767: a pair that would end at max+1 is left out, keeping max-1;
    // max pairs keep 16383, since one more would make 32768; 5,000 NULs keep 4681, as 4681 × 7 =
    // 32767; the escaped underscore costs seven, so max-10 letters, that escape and x00 total
    // exactly 32767.
    const Case cases[] = {
        { "exactly full", QString(max, u'a'), QString(max, u'a') },
        { "one over", QString(max, u'a') + u'z', QString(max, u'a') },
        { "5,000 control characters in 5,099 fit",
          controls + QString(99, u'm'),
          controls + QString(99, u'm') },
        { "control characters that fill the cell exactly",
          QString(max, QChar(0x1F)),
          QString(max, QChar(0x1F)) },
        { "a long text with control characters keeps the whole cell",
          QChar(7) + QString(41089, u'k'),
          QChar(7) + QString(max - 1, u'k') },
        { "a control character at the last place",
          QString(max - 1, u'c') + QChar(0x0B) + u'z',
          QString(max - 1, u'c') + QChar(0x0B) },
        { "a pair across the end", QString(max - 1, u'b') + pair + u'c', QString(max - 1, u'b') },
        { "a pair that fits", QString(max - 2, u'd') + pair, QString(max - 2, u'd') + pair },
        { "pairs only", pair.repeated(max), pair.repeated(max / 2) },
        // Escapes the library does not make count seven characters against its own limit.
        { "an escaped underscore across the library's limit",
          QString(max - 10, u'e') + QStringLiteral("_x0041_xyz"),
          QString(max - 10, u'e') + QStringLiteral("_x00") },
        { "an escaped NUL across the library's limit",
          QString(max - 3, u'f') + nul + u'g',
          QString(max - 3, u'f') },
        { "5,000 NULs", QString(5000, nul) + QString(99, u'n'), QString(max / 7, nul) },
    };
    QList<QStringList> rows;
    QList<LogWorkbook::CutCell> cut;
    for (const Case &c : cases) {
        rows.append({ QString(), QString(), c.text });
        // Only rows whose text changes are expected in cutCells, named by their column-C cell and
        // the UTF-16 length they keep, in row order.
        if (c.readBack != c.text)
            cut.append({ QStringLiteral("C%1").arg(rows.size()), c.readBack.size() });
    }
    const LogWorkbook::Result result = write(rows);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    EXPECT_EQ(result.cutCells, cut);
    const QList<WorkbookSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    ASSERT_EQ(sheets[0].cells.size(), std::size(cases));
    for (int k = 0; k < int(std::size(cases)); ++k) {
        SCOPED_TRACE(cases[k].name);
        // The lengths are compared first so that a failure shows a number; the texts run to tens
        // of thousands of characters and are compared without printing them.
        EXPECT_EQ(sheets[0].cells[k].text.size(), cases[k].readBack.size());
        EXPECT_TRUE(sheets[0].cells[k].text == cases[k].readBack);
    }
}

TEST_F(LogWorkbookTest, RowsPastTheLastSheetRowAreLeftOutAndCounted)
{
    // For MaxRows + 2 one-cell rows, cellCount counts only the rows that fit, giving MaxRows; the
    // two rows past the end are counted as left out and do not fail the write.
    const QList<QStringList> rows(LogWorkbook::MaxRows + 2, QStringList { QStringLiteral("r") });
    ExportProgress progress(LogWorkbook::cellCount(rows));
    EXPECT_EQ(progress.total(), LogWorkbook::MaxRows);
    const LogWorkbook::Result result = LogWorkbook::write(rows, path, {}, progress);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    EXPECT_EQ(result.rowsLeftOut, 2);
    EXPECT_EQ(progress.done(), LogWorkbook::MaxRows);
}

TEST_F(LogWorkbookTest, AFailedOrCancelledWriteLeavesNothingAtThePlace)
{
    QFile plain(folder.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case
    {
        const char *name;
        QString target;
        bool cancel;
        bool reasonGiven;
    };
    const Case cases[] = {
        { "a folder that is missing",
          folder.filePath(QStringLiteral("missing/x.xlsx")),
          false,
          true },
        { "a file where the folder should be",
          folder.filePath(QStringLiteral("plain/x.xlsx")),
          false,
          true },
        { "cancelled", folder.filePath(QStringLiteral("cancelled.xlsx")), true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Three steps, for the one row of three cells.
        ExportProgress progress(3);
        if (c.cancel)
            progress.cancel();
        const LogWorkbook::Result result
            = LogWorkbook::write({ { "1", "Log", "m" } }, c.target, {}, progress);
        EXPECT_FALSE(result.written);
        // A write that fails gives a reason; a cancelled one gives none.
        EXPECT_EQ(!result.error.isEmpty(), c.reasonGiven) << result.error.toStdString();
        EXPECT_FALSE(QFile::exists(c.target));
    }
    // Nothing is left behind beside the chosen place either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList { QStringLiteral("plain") });
}

} // namespace
