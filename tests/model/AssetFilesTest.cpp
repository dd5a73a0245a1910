/*
 * Tests the reading and writing of path and camera tables, and of asset files with their
 * encodings. Table-driven cases give raw bytes to PathFile::read and CameraFile::read and compare
 * headings, rows and the malformed flag. The shown helpers turn those into flat strings, so a
 * failure prints readable text. Writing is checked against golden files and by round trips back
 * through read, and each TableRow refusal is checked against whether the written row actually
 * reads back. AssetFile tests work in a temporary folder and cover the size cap, refusals of text
 * whose bytes would read back differently, and the origin that keeps a file's encoding for later
 * saves into that same file.
 */
#include "model/AssetFile.h"
#include "model/CameraFile.h"
#include "model/PathFile.h"
#include "platform/TextEncoding.h"
#include "support/FolderFiles.h"
#include "trace/DebugTrace.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Rows as "a,b,c | d,e,f" for readable failures.
std::string shown(const QList<QStringList> &rows)
{
    // Cells are joined with commas and rows with " | ", so {{"1","2"},{"3"}} shows as "1,2 | 3"
    // and no rows shows as the empty string; the tests compare these strings, not the lists.
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(u','));
    return lines.join(QStringLiteral(" | ")).toStdString();
}

// Empty entries still take their place in the text, so headings {"", "first"} show as ",first" and
// an empty first heading is not lost from the comparison.
std::string shown(const QStringList &texts)
{
    return texts.join(u',').toStdString();
}

// The expected bytes come from the data folder under the LUMIVOX_TEST_DATA path given at build
// time; a file that cannot be opened fails the current test and yields empty bytes, so the
// comparison that uses them fails as well.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(LUMIVOX_TEST_DATA "/data/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Each case gives the raw bytes of a file and the headings and rows that reading must produce,
// padding included; the cases cover line ends, separators, comments, missing heading lines and
// rows of uneven length.
TEST(PathFile, ReadsAnyLineEndBlanksTabsAndComments)
{
    // One reading case: name labels failures, text is the file's bytes, headings the expected
    // column names, rows the expected cells of each row.
    struct Case
    {
        const char *name;
        QByteArray text;
        QStringList headings;
        QList<QStringList> rows;
    };
    // clang-format off
    const Case cases[] = {
        { "as written", ";PosX\tPosY\tPosZ\r\n1\t2\t3\r\n4\t5\t6\r\n",
          { "PosX", "PosY", "PosZ" }, { { "1", "2", "3" }, { "4", "5", "6" } } },
        { "LF line ends", ";PosX\tPosY\n1\t2\n3\t4\n", { "PosX", "PosY" }, { { "1", "2" }, { "3", "4" } } },
        { "CR line ends, none after the last", ";PosX\tPosY\r1\t2\r3\t4",
          { "PosX", "PosY" }, { { "1", "2" }, { "3", "4" } } },
        { "runs of blanks and Tabs separate once", ";a b\r\n1   2\r\n3 \t 4\r\n",
          { "a", "b" }, { { "1", "2" }, { "3", "4" } } },
        { "no heading line: line 1 is a row and names the columns", "1 2 3\n4 5 6\n",
          { "Column 1", "Column 2", "Column 3" }, { { "1", "2", "3" }, { "4", "5", "6" } } },
        { "\";\", a blank and two names: three headings, the first empty", "; first second\n1 2 3\n",
          { "", "first", "second" }, { { "1", "2", "3" } } },
        { "a lone \";\": one empty heading", ";\n7\n", { "" }, { { "7" } } },
        { "\";\" lines below the heading are comments", ";x y\n1 2\n;comment\n  ;indented\n3 4\n",
          { "x", "y" }, { { "1", "2" }, { "3", "4" } } },
        { "short lines get empty cells, long ones columns named by number", ";a b c\n1\n1 2 3 4 5\n",
          { "a", "b", "c", "Column 4", "Column 5" }, { { "1", "", "", "", "" }, { "1", "2", "3", "4", "5" } } },
        { "a heading line that mixes a blank and a Tab", ";X Y\tZ\r\n1 2 3\r\n4 5 6\r\n",
          { "X", "Y", "Z" }, { { "1", "2", "3" }, { "4", "5", "6" } } },
        { "a heading with a blank over rows of one value", ";Column 1\r\n1\r\n2\r\n",
          { "Column 1" }, { { "1" }, { "2" } } },
        { "no heading line, a later row longer", "1 2\n3 4 5\n",
          { "Column 1", "Column 2", "Column 3" }, { { "1", "2", "" }, { "3", "4", "5" } } },
        { "an empty cell between Tabs moves the later values left", ";a\tb\tc\r\n1\t\t3\r\n",
          { "a", "b", "c" }, { { "1", "3", "" } } },
        { "indented lines keep their columns", ";a b\n   1 2\n\t3\t4\t\n",
          { "a", "b" }, { { "1", "2" }, { "3", "4" } } },
        { "an empty first line: the first line with text sets the columns", "\r\n\r\n;a b\r\n1 2\r\n",
          { "a", "b" }, { { "1", "2" } } },
        { "blank first lines before a row", "  \n\t\n1 2 3\n", { "Column 1", "Column 2", "Column 3" },
          { { "1", "2", "3" } } },
        { "a heading line with Tabs keeps the blanks inside its names", ";Column 1\tColumn 2\r\n1\t2\r\n",
          { "Column 1", "Column 2" }, { { "1", "2" } } },
        { "a heading line with Tab runs", ";a\t\tb c\t\n1 2\n", { "a", "b c" }, { { "1", "2" } } },
        { "lines of blanks are no rows", "1 2\n   \n3 4\n", { "Column 1", "Column 2" },
          { { "1", "2" }, { "3", "4" } } },
        { "values stay text", ";x\n1,5\n-abc\n", { "x" }, { { "1,5" }, { "-abc" } } },
        { "an empty file", "", { "Column 1" }, {} },
    };
    // clang-format on
    for (const Case &c : cases) {
        // Every expectation in this pass of the loop is labelled with the case name, because all
        // cases share the same two checks.
        SCOPED_TRACE(c.name);
        // The bytes are decoded as UTF-8 first, so read sees text in which line ends are still raw
        // CR and LF characters for it to split.
        const PathFile::Table table = PathFile::read(QString::fromUtf8(c.text));
        EXPECT_EQ(shown(table.headings), shown(c.headings));
        EXPECT_EQ(shown(table.rows), shown(c.rows));
    }
}

// The table holds a heading with a blank, an empty heading, an empty cell, a cell with a blank and
// a non-ASCII cell. The second check shows that a table with no rows is only its heading line,
// ended by CR LF.
TEST(PathFile, WritesTheHeadingLineAndRowsWithCrLf)
{
    const PathFile::Table table { { "PosX", "Pos Y", "" },
                                  { { "1.5", "2", "-3" }, { "4", "", "6" }, { "a b", "ä", "" } } };
    // The written text is compared as UTF-8 bytes with the golden file, so the expected file is
    // UTF-8 too.
    EXPECT_EQ(PathFile::write(table).toUtf8(), golden("written.pth"));
    EXPECT_EQ(PathFile::write({ { "x" }, {} }), QStringLiteral(";x\r\n"));
}

// Read once, write and read again: the second read must give the same table, and writing it must
// give the same text, so after one read, writing and reading change nothing.
TEST(PathFile, AFileItWroteReadsBackWithTheSameColumns)
{
    struct Case
    {
        const char *name;
        QByteArray text;
    };
    const Case cases[] = {
        { "no heading line", "1 2 3\n4 5 6\n" },
        { "an empty first heading", "; first second\n1 2 3\n" },
        { "headings with blanks", ";Pos X\tPos Y\r\n1\t2\r\n" },
        { "comments and odd spacing", ";a b\n;note\n  1   2  \n3\t4\n" },
        { "one column without a heading line", "1\n2\n" },
        { "a heading line that mixes a blank and a Tab", ";X Y\tZ\n1 2 3\n4 5 6\n" },
        { "rows longer than the heading line", ";a\n1 2\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first read may already pad rows or name columns by number; only what it gives is the
        // base of the comparison.
        const PathFile::Table first = PathFile::read(QString::fromUtf8(c.text));
        const QString written = PathFile::write(first);
        const PathFile::Table again = PathFile::read(written);
        EXPECT_EQ(shown(again.headings), shown(first.headings));
        EXPECT_EQ(shown(again.rows), shown(first.rows));
        // Writing the reread table must give back the exact same text, not merely an equal table.
        EXPECT_EQ(PathFile::write(again), written);
    }
}

// A row is refused exactly when the format's reader would not give it back, and the refusal
// says why.
TEST(TableRow, ARowIsRefusedWhenItsFileWouldNotReadItBack)
{
    // Expected refusal titles; none, the empty title, means the row is accepted.
    const char *none = "";
    const char *lineEnd = "A value cannot hold a line end";
    const char *tab = "A value cannot hold a Tab";
    const char *blank = "A value cannot hold a blank";
    const char *comment = "A row cannot begin with \";\"";
    // The path reader drops an empty cell between separators and moves later values left, so a
    // path row refuses this; the camera file keeps one field per Tab, so the same cells pass
    // there.
    const char *emptyBefore = "An empty cell cannot stand before a value";
    const char *emptyRow = "A row cannot be empty";
    struct Case
    {
        // path and camera give the title expected from each format's refusal.
        QStringList cells; // a path row; a camera row repeats the last of them up to 13
        const char *path;
        const char *camera;
    };
    // clang-format off
    const Case cases[] = {
        { { "1", "2", "3" }, none, none },
        { { "8\n9", "2", "3" }, lineEnd, lineEnd },
        { { "1", "8\r", "3" }, lineEnd, lineEnd },
        { { "1", "2", "x\r\n" }, lineEnd, lineEnd },
        { { "8\t9", "2", "3" }, tab, tab },
        { { "1", "2", "\t" }, tab, tab },
        { { "x y", "2", "3" }, blank, blank },
        { { "1", " 2", "3" }, blank, blank },
        { { " ;x", "2", "3" }, blank, blank },
        { { ";x", "1", "2" }, comment, comment },
        { { ";", "", "" }, comment, comment },
        { { "", ";x", "1" }, comment, none },
        { { "1", ";x", "3" }, none, none },
        { { "1;", "2", "3" }, none, none },
        { { "1", "", "3" }, emptyBefore, none },
        { { "", "2", "3" }, emptyBefore, none },
        { { "", "", "3" }, emptyBefore, none },
        { { "1", "2", "" }, none, none },
        { { "1", "", "" }, none, none },
        { { "", "", "" }, emptyRow, none },
        { { "" }, emptyRow, none },
        // Only blanks, Tabs and line ends separate: every other character is a value's own.
        { { "\u00a0", "2\u2028", "\u0085\f\v" }, none, none },
        { { QString(QChar(0)), "\u2029", "-" }, none, none },
    };
    // clang-format on
    // Each format with the row that a case's cells make in it, and whether the file that it
    // writes of the row reads back as the row.
    struct Format
    {
        // Each format has a name, which its refusal text must contain, a row builder, the format's
        // own refusal check, and a round trip that says whether the written row reads back
        // unchanged.
        const char *name;
        std::function<QStringList(QStringList)> row;
        std::function<std::optional<TableRow::Refusal>(const QStringList &)> refusal;
        std::function<bool(const QStringList &)> readsBack;
    };
    const Format formats[] = {
        { "path",
          [](QStringList cells) { return cells; },
          [](const QStringList &row) { return PathFile::refusal(row, {}); },
          [](const QStringList &row) {
              // One heading per cell, so the heading line sets exactly the row's width and a
              // trailing empty cell reads back as padding: {"1","2",""} under three headings
              // returns as "1","2","".
              const QStringList headings(row.size(), QStringLiteral("h"));
              // The row passes only if the whole file reads back as this single row, so a row read
              // as a comment or split differently fails.
              return PathFile::read(PathFile::write({ headings, { row } })).rows
                  == QList<QStringList> { row };
          } },
        { "camera",
          [](QStringList cells) {
              // Padding repeats the last cell: {"1","","3"} becomes "1","","3" followed by ten
              // more "3", and {""} becomes thirteen empty cells.
              while (cells.size() < CameraFile::Fields)
                  cells.append(cells.last());
              return cells;
          },
          [](const QStringList &row) { return CameraFile::refusal(row, {}); },
          [](const QStringList &row) {
              // A camera row passes only if the file is not flagged malformed and yields exactly
              // this one key point.
              const CameraFile::Contents again = CameraFile::read(CameraFile::write({ row }));
              return !again.malformed && again.keyPoints == QList<QStringList> { row };
          } },
    };
    for (const Case &c : cases) {
        // Index 0 is the path format, so its title is compared with c.path and the camera's with
        // c.camera.
        for (int format = 0; format < 2; ++format) {
            const Format &f = formats[format];
            const QStringList row = f.row(c.cells);
            SCOPED_TRACE(std::string(f.name) + ": " + shown(row));
            const std::optional<TableRow::Refusal> refused = f.refusal(row);
            // Both sides are std::string so gtest prints them on failure; no refusal compares as
            // the empty string, matching none.
            EXPECT_EQ(refused ? refused->title.toStdString() : std::string(),
                      format == 0 ? c.path : c.camera);
            // The rule under test: a refusal is given exactly when the round trip fails, whichever
            // way round they disagree.
            EXPECT_EQ(f.readsBack(row), !refused);
            if (refused) {
                // The refusal text must name its format as "path file" or "camera file" and end
                // with the fixed sentence saying the cell is kept.
                EXPECT_TRUE(
                    refused->text.contains(QLatin1String(f.name) + QStringLiteral(" file")));
                EXPECT_TRUE(
                    refused->text.endsWith(QStringLiteral(" The cell keeps its previous value.")));
            }
        }
    }
}

TEST(CameraFile, ReadsThirteenValuesALine)
{
    // The first case shows that this line reads as exactly CameraFile::firstKeyPoint().
    const QByteArray defaults = "1 1 1 0 0 0 0 0 0 90.00 5.000 100.0 0.0";
    const QByteArray tabbed = "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13";
    const QStringList tabbedRow
        = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13" };
    // malformed says that reading stopped at a line that is not thirteen fields; key points read
    // before that line are kept, and none after it.
    struct Case
    {
        const char *name;
        QByteArray text;
        QList<QStringList> keyPoints;
        bool malformed;
    };
    // clang-format off
    const Case cases[] = {
        { "the defaults separated by single blanks", defaults + "\n", { CameraFile::firstKeyPoint() }, false },
        { "Tabs, LF", tabbed + "\n" + defaults + "\n", { tabbedRow, CameraFile::firstKeyPoint() }, false },
        { "CR LF", tabbed + "\r\n" + tabbed + "\r\n", { tabbedRow, tabbedRow }, false },
        { "CR, none after the last", tabbed + "\r" + tabbed, { tabbedRow, tabbedRow }, false },
        { "blanks around a line", "   " + tabbed + "  \n", { tabbedRow }, false },
        { "comments, empty and blank lines", "; a comment\n\n   \n  ;x y z\n" + tabbed + "\n;\n",
          { tabbedRow }, false },
        { "only comments and empty lines", ";one\n\n;two\n", {}, false },
        { "an empty file", "", {}, false },
        { "an empty last value kept by its Tab", "1\t1\t1\t0\t0\t0\t0\t0\t0\t90.00\t5.000\t100.0\t\n",
          { { "1", "1", "1", "0", "0", "0", "0", "0", "0", "90.00", "5.000", "100.0", "" } }, false },
        { "two blanks in a row make 14 fields: reading stops, the rows before stay",
          tabbed + "\n1  1 1 0 0 0 0 0 0 90.00 5.000 100.0 0.0\n" + tabbed + "\n", { tabbedRow }, true },
        { "12 values", "1 1 1 0 0 0 0 0 0 90.00 5.000 100.0\n" + tabbed + "\n", {}, true },
        { "a Tab-only line has two fields", tabbed + "\n\t\n", { tabbedRow }, true },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A whole file is read at once; keyPoints and malformed are checked together, so a stop
        // both flags the file and cuts off the later lines.
        const CameraFile::Contents contents = CameraFile::read(QString::fromUtf8(c.text));
        EXPECT_EQ(shown(contents.keyPoints), shown(c.keyPoints));
        EXPECT_EQ(contents.malformed, c.malformed);
    }
}

TEST(CameraFile, WritesTabSeparatedLinesEndedByLf)
{
    // The second key point differs from the defaults by a blank inside its first cell and an empty
    // last cell, both kept in the golden file.
    QStringList second = CameraFile::firstKeyPoint();
    second[0] = QStringLiteral("a b");
    second[12] = QString();
    EXPECT_EQ(CameraFile::write({ CameraFile::firstKeyPoint(), second }).toUtf8(),
              golden("written.cam"));
    // No key points write as the empty text, with no line end at all.
    EXPECT_EQ(CameraFile::write({}), QString());
    // A cell with a blank is written as it is and so no longer reads as one key point.
    EXPECT_TRUE(CameraFile::read(QString::fromUtf8(golden("written.cam"))).malformed);
}

// A typed name gets ".cam" unless it already ends in ".cam" in any case. Names that climb with
// "..", start at "/", hold an empty or "." segment, or are empty give no saved name.
TEST(CameraFile, SavesATypedNameAsAPoolPathEndingInCam)
{
    struct Case
    {
        const char *typed;
        std::optional<QString> saved;
    };
    const Case cases[] = {
        { "intro", "intro.cam" },
        { "intro.cam", "intro.cam" },
        { "cam", "cam.cam" },
        { "intro.camera", "intro.camera.cam" },
        { "INTRO.CAM", "INTRO.CAM" },
        { "cameras/default.cam", "cameras/default.cam" },
        { "my cams/fly", "my cams/fly.cam" },
        { "../x", std::nullopt },
        { "cameras/../../x.cam", std::nullopt },
        { "/x.cam", std::nullopt },
        { "a//b.cam", std::nullopt },
        { "./a.cam", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> saved = CameraFile::savedName(QString::fromUtf8(c.typed));
        // Whether a name is given is compared first; the text is compared only when both sides
        // have one, so a wrong refusal shows as a single failure.
        EXPECT_EQ(saved.has_value(), c.saved.has_value());
        if (saved && c.saved) {
            EXPECT_EQ(saved->toStdString(), c.saved->toStdString());
        }
    }
}

TEST(AssetFile, LineEndsBecomeLf)
{
    // Each CR LF and each lone CR becomes one LF: "\n\r\n" becomes two LFs, and the final lone CR
    // becomes the last LF.
    EXPECT_EQ(AssetFile::withUnixLineEnds(QStringLiteral("a\rb\r\nc\n\r\nd\r")),
              QStringLiteral("a\nb\nc\n\nd\n"));
}

TEST(AssetFile, ReadsUpToTheCapAndWritesWholeOrNotAtAll)
{
    QTemporaryDir folder;
    const FolderItem top(folder.path());
    QString error;

    // Reading a file that does not exist fails and gives a reason.
    const FolderItem file = top.child(QStringLiteral("a.txt"));
    EXPECT_FALSE(AssetFile::read(file, error));
    EXPECT_FALSE(error.isEmpty());
    // The second write replaces "old" completely; the check reads the raw bytes, so nothing of the
    // longer old text may remain.
    ASSERT_TRUE(AssetFile::write(file, "old", {}, error)) << error.toStdString();
    ASSERT_TRUE(AssetFile::write(file, "new\n", {}, error)) << error.toStdString();
    EXPECT_EQ(FolderFiles::read(file), QByteArray("new\n"));

    // The target's folder is missing: nothing is written, and the reason is given.
    error.clear();
    // The folder "gone" is missing: write does not create it, and top still holds only a.txt
    // afterwards.
    EXPECT_FALSE(AssetFile::write(
        top.child(QStringLiteral("gone")).child(QStringLiteral("b")), "x", {}, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(top.count(), 1);

    // What is written is read back: a text of more bytes than are read is not written.
    constexpr qint64 Cap = 1024 * 1024;
    // Cap ASCII characters are exactly Cap bytes in UTF-8, right at the cap and so still allowed.
    const QString atCap(Cap, u'x');
    ASSERT_TRUE(AssetFile::write(file, atCap, {}, error, Cap));
    EXPECT_EQ(AssetFile::read(file, error, Cap).value_or(AssetFile::Text()).text, atCap);
    // One more character makes Cap + 1 bytes, one byte over, and the write is refused with the
    // size message.
    EXPECT_FALSE(AssetFile::write(file, atCap + u'y', {}, error, Cap));
    EXPECT_EQ(error,
              QStringLiteral("It would be larger than 1 MB, and larger files are not read."));
    // Each "é" takes two bytes in UTF-8, so Cap / 2 + 1 of them make Cap + 2 bytes: the cap counts
    // bytes, not characters.
    EXPECT_FALSE(AssetFile::write(file, QString(Cap / 2 + 1, QChar(0xe9)), {}, error, Cap));
    // The refused writes left the at-cap file; toLatin1 gives the same bytes here because every
    // character is ASCII.
    EXPECT_EQ(FolderFiles::read(file), atCap.toLatin1());
    // put writes raw bytes without the cap check, making a file one byte over the cap so that
    // reading it can be refused.
    ASSERT_TRUE(FolderFiles::put(file, atCap.toLatin1() + 'y'));
    error.clear();
    EXPECT_FALSE(AssetFile::read(file, error, Cap));
    EXPECT_EQ(error, QStringLiteral("The file is larger than 1 MB."));
}

// A text is written only when reading its file gives it back: a character that the encoding
// cannot hold, first characters whose bytes read as a byte-order mark, and bytes of a file read
// one byte per character that would all be UTF-8 are refused with why, and the file stays. A
// part of a file is refused for what it alone decides.
TEST(AssetFile, WritesOnlyATextThatItsBytesGiveBack)
{
    using Kind = AssetFile::Misreading::Kind;
    // The default-built encoding stands for UTF-8 without a mark in these cases; the other four
    // spell out form and mark.
    const FileEncoding utf8;
    const FileEncoding utf8Mark { FileEncoding::Utf8, true };
    const FileEncoding latin1 { FileEncoding::Latin1, false };
    const FileEncoding latin1Mark { FileEncoding::Latin1, true };
    const FileEncoding utf16 { FileEncoding::Utf16LE, true };
    // One writing case; kind defaults to Unheld, a character the encoding cannot hold, and is only
    // checked when named is set.
    struct Case
    {
        const char *name;
        QString text;
        FileEncoding encoding;
        const char *named; // the characters a refusal names; null when the text is written
        Kind kind = Kind::Unheld;
    };
    // clang-format off
    const Case cases[] = {
        { "U+FEFF first in UTF-8", QStringLiteral(u"\ufeff;5\n"), utf8, "U+FEFF", Kind::Mark },
        { "U+FEFF first behind a UTF-8 mark", QStringLiteral(u"\ufeff5\n"), utf8Mark, nullptr },
        { "U+FEFF further in", QStringLiteral(u"5\n\ufeff5\n"), utf8, nullptr },
        { "the euro sign in Latin-1", QStringLiteral(u"1\t\u20ac\n\u00e9"), latin1, "\"\u20ac\"" },
        { "half of a pair in UTF-16", QStringLiteral(u"1\xd83d\n"), utf16, "U+D83D" },
        { "\u00ef\u00bb\u00bf first in Latin-1", QStringLiteral(u"\u00ef\u00bb\u00bf5\t\u00e9\n"), latin1,
          "\"\u00ef\u00bb\u00bf\"", Kind::Mark },
        { "\u00ff\u00fe first in Latin-1", QStringLiteral(u"\u00ff\u00fe5\n"), latin1, "\"\u00ff\u00fe\"",
          Kind::Mark },
        { "NUL first behind a UTF-16 LE mark", QStringLiteral(u"\u00005\n"), utf16, "U+0000", Kind::Mark },
        { "Latin-1 whose bytes would all be UTF-8", QStringLiteral(u"\u00c3\u00a9\te\n"), latin1,
          "\"\u00c3\u00a9\"", Kind::AllUtf8 },
        { "Latin-1 behind a mark whose bytes would all be UTF-8", QStringLiteral(u"1 \u00c3\u00a9\n"),
          latin1Mark, "\"\u00c3\u00a9\"", Kind::AllUtf8 },
        { "Latin-1 whose bytes would all be ASCII", QStringLiteral(u"1\te\n"), latin1, nullptr },
        { "Latin-1 that stays so", QStringLiteral(u"\u00c3\u00a9\t\u00e9\n"), latin1, nullptr },
    };
    // clang-format on
    QTemporaryDir folder;
    // One file serves every case; it is reset to "old" each time so that a refused write can be
    // seen to leave it alone.
    const FolderItem file(folder.filePath(QStringLiteral("a.txt")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FolderFiles::put(file, "old"));
        // The whole text is checked first, and the characters named must match the case exactly,
        // or be empty when the text is written.
        const std::optional<AssetFile::Misreading> misread
            = AssetFile::misreading(c.text, c.encoding, AssetFile::Part::Whole);
        EXPECT_EQ(misread ? misread->characters.toStdString() : std::string(),
                  c.named ? c.named : "");
        QString error;
        // On success write returns the bytes it put into the file; they are compared with the disk
        // below.
        const std::optional<QByteArray> written = AssetFile::write(file, c.text, c.encoding, error);
        EXPECT_EQ(written.has_value(), !c.named);
        if (c.named) {
            ASSERT_TRUE(misread);
            EXPECT_EQ(misread->kind, c.kind);
            // The refusal from write is the very reason misreading gives, and it quotes the
            // characters at fault.
            EXPECT_EQ(error, misread->why);
            EXPECT_TRUE(error.contains(misread->characters)) << error.toStdString();
            EXPECT_EQ(FolderFiles::read(file), QByteArray("old"));
        } else {
            // The returned bytes are what is on disk, and reading them back gives the text
            // unchanged, the encoding included.
            EXPECT_EQ(written, FolderFiles::read(file));
            EXPECT_EQ(AssetFile::read(file, error).value_or(AssetFile::Text()).text, c.text);
        }
        // Only the whole file tells whether its bytes are all UTF-8; only its start holds a
        // mark.
        for (const AssetFile::Part part : { AssetFile::Part::Start, AssetFile::Part::Inside }) {
            // Start and Inside each see only part of a file: a character the encoding cannot hold
            // is refused in any part, a mark only at the Start, and all-UTF-8 bytes in neither. So
            // "€" in Latin-1 is refused for both parts, "Ã©" in Latin-1 for neither.
            const bool decides = c.named
                && (c.kind == Kind::Unheld
                    || (c.kind == Kind::Mark && part == AssetFile::Part::Start));
            EXPECT_EQ(AssetFile::misreading(c.text, c.encoding, part).has_value(), decides);
        }
    }
}

TEST(AssetFile, TextThatIsNotUtf8IsReadOneBytePerCharacterWithAWarningAndWrittenBackAsItCame)
{
    QTemporaryDir folder;
    const FolderItem file(folder.filePath(QStringLiteral("h.pth")));
    // The byte \xf6 standing alone is not valid UTF-8, so the whole file falls back to one byte
    // per character.
    const QByteArray bytes = ";H\xf6he\r\n1\r\n";
    ASSERT_TRUE(FolderFiles::put(file, bytes));
    // The trace log is counted before the read so that exactly one new entry, the warning, can be
    // checked.
    const qsizetype entries = DebugTrace::traceLog().size();
    QString error;
    const std::optional<AssetFile::Text> text = AssetFile::read(file, error);
    ASSERT_TRUE(text) << error.toStdString();
    EXPECT_EQ(text->encoding.form, FileEncoding::Latin1);
    EXPECT_EQ(text->text, QStringLiteral(u";H\u00f6he\r\n1\r\n"));
    // The bytes read are kept beside the decoded text, unchanged.
    EXPECT_EQ(text->bytes, bytes);
    ASSERT_EQ(DebugTrace::traceLog().size(), entries + 1);
    EXPECT_EQ(DebugTrace::traceLog().last().level, QStringLiteral("Warning"));
    // The warning names the file by its absolute path.
    EXPECT_TRUE(DebugTrace::traceLog().last().message.contains(file.absolutePath()));

    // Written back in the encoding it came with, the text gives the original bytes, CR LF line
    // ends included.
    ASSERT_TRUE(AssetFile::write(file, text->text, text->encoding, error)) << error.toStdString();
    EXPECT_EQ(FolderFiles::read(file), bytes);
    // A character that one byte cannot hold is not written in another encoding behind the
    // user's back.
    EXPECT_FALSE(
        AssetFile::write(file, text->text + QStringLiteral(u"\u20ac"), text->encoding, error));
    // The refusal names the encoding and quotes the character that one byte cannot hold.
    EXPECT_EQ(error,
              QStringLiteral(u"The file is not UTF-8: it holds one character in each byte "
                             u"(Latin-1), which cannot be \"\u20ac\"."));
    EXPECT_EQ(FolderFiles::read(file), bytes);

    // UTF-8 is read without a word.
    ASSERT_TRUE(FolderFiles::put(file, ";H\xc3\xb6he\r\n"));
    const qsizetype before = DebugTrace::traceLog().size();
    // The fallback has the Latin-1 form, so a failed read cannot pass by chance as UTF-8.
    EXPECT_EQ(AssetFile::read(file, error)
                  .value_or(AssetFile::Text { {}, { FileEncoding::Latin1 }, {} })
                  .encoding.form,
              FileEncoding::Utf8);
    // No trace entry is added for a UTF-8 file.
    EXPECT_EQ(DebugTrace::traceLog().size(), before);
}

// The text goes back in its file's encoding into the file it was read from, under any name that
// reaches that file afterwards, and again at every later save into it; any other file, one put
// at its old name too, gets UTF-8.
TEST(AssetFile, TextIsWrittenInTheEncodingOfItsFileOnlyIntoThatFileUnderAnyName)
{
    // The same text in both encodings: the Latin-1 bytes are expected only for the file read, the
    // UTF-8 bytes for any other.
    const QByteArray latin1 = ";H\xf6he\r\n";
    const QByteArray utf8 = ";H\xc3\xb6he\r\n";
    const auto at = [](const QTemporaryDir &folder, const char *name) {
        return FolderItem(folder.filePath(QLatin1String(name)));
    };
    // The target's folder is made first, so a move into a new subfolder works; then h.pth is
    // renamed, keeping the file itself.
    const auto renaming = [&](const QTemporaryDir &folder, const char *to) {
        ASSERT_TRUE(at(folder, to).parent().createAsFolder());
        ASSERT_TRUE(
            QFile::rename(folder.filePath(QStringLiteral("h.pth")), at(folder, to).absolutePath()));
    };
    // afterReading changes the folder between the read and the saves, target names the file saved
    // to, and bytes is what that file must then hold.
    struct Case
    {
        const char *name;
        std::function<void(const QTemporaryDir &)> afterReading;
        const char *target;
        QByteArray bytes;
    };
    // clang-format off
    const Case cases[] = {
        { "its name", [](const QTemporaryDir &) {}, "h.pth", latin1 },
        { "a link", [](const QTemporaryDir &f) {
              // QFile::link makes a symbolic link on this platform, so link.pth is a second name
              // that leads to h.pth.
              ASSERT_TRUE(QFile::link(f.filePath(QStringLiteral("h.pth")), f.filePath(QStringLiteral("link.pth"))));
          }, "link.pth", latin1 },
        { "a hard link", [](const QTemporaryDir &f) {
              // The POSIX link call makes a hard link, a second directory entry for the same file,
              // and returns 0 on success.
              ASSERT_EQ(::link(QFile::encodeName(f.filePath(QStringLiteral("h.pth"))).constData(),
                               QFile::encodeName(f.filePath(QStringLiteral("hard.pth"))).constData()), 0);
          }, "hard.pth", latin1 },
        { "renamed", [&](const QTemporaryDir &f) { renaming(f, "r.pth"); }, "r.pth", latin1 },
        { "moved into another folder", [&](const QTemporaryDir &f) { renaming(f, "paths/h.pth"); },
          "paths/h.pth", latin1 },
        { "another file", [](const QTemporaryDir &) {}, "other.pth", utf8 },
        { "another file at its old name, the file read kept under another", [&](const QTemporaryDir &f) {
              // The file read moves to r.pth and a new file takes the name h.pth; the save goes to
              // that new file, so it must get UTF-8.
              renaming(f, "r.pth");
              ASSERT_TRUE(FolderFiles::put(at(f, "h.pth"), "other"));
          }, "h.pth", utf8 },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so names left by one case cannot meet the next.
        QTemporaryDir folder;
        const FolderItem file = at(folder, "h.pth");
        ASSERT_TRUE(FolderFiles::put(file, latin1));
        // The identity is taken before the read and paired with the encoding found, forming the
        // origin that the writes are given.
        const FolderItem::Identity read = file.identity();
        QString error;
        const std::optional<AssetFile::Text> text = AssetFile::read(file, error);
        ASSERT_TRUE(text) << error.toStdString();
        AssetFile::Origin origin { read, text->encoding };
        c.afterReading(folder);
        // A save replaces the file it writes: the next save knows it still.
        for (int save = 1; save <= 2; ++save) {
            SCOPED_TRACE(save);
            ASSERT_TRUE(AssetFile::write(at(folder, c.target), text->text, origin, error))
                << error.toStdString();
            EXPECT_EQ(FolderFiles::read(at(folder, c.target)), c.bytes);
        }
    }
}

} // namespace
