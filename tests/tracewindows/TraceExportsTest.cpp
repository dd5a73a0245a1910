/*
 * Drives the Debug Trace window's exports as a user would: a contextual-menu event on the list
 * picks the workbook or the HTML export, ScriptedDialogs answers the menu, the save dialogs and
 * the message boxes, and each test waits until the window reports that no export is running.
 * Results are checked in the written files, in the values the progress bar takes, in the texts and
 * parents of the dialogs, and in the files that FileOpener records as handed to the desktop. The
 * clock fixed in the fixture keeps the suggested HTML name the same on every run.
 */
#include "TraceWindowFixture.h"
#include "support/FileSizeLimit.h"
#include "support/FolderFiles.h"
#include "support/WorkbookReader.h"
#include "traceexport/HtmlLogReport.h"
#include "tracewindows/ExcelExport.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <cstring>

namespace {

// Stands for the desktop: records the files handed to their default application.
class FileOpener : public QObject
{
    Q_OBJECT
public:
    // The slot is named by a string, so it must stay a slot called open that takes a QUrl; the
    // destructor removes the handler so that a later test does not report into a deleted object.
    FileOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TraceExportsTest : public TraceWindowFixture
{
protected:
    TraceExportsTest()
    {
        // With this clock the suggested HTML name is Log_OBN_TQ_532011_973.html; the destructor
        // restores the system clock for other tests.
        HtmlLogReport::setClock([] { return QDateTime(QDate(2011, 3, 5), QTime(9, 7, 3)); });
    }
    ~TraceExportsTest() override { HtmlLogReport::setClock({}); }

    // Each value is handed to the scripted menu as the choice it makes.
    enum Item { Excel = 0, Html = 1 };
    // Chooses an export from the list's contextual menu, as the user does.
    void choose(Item item)
    {
        dialogs.menuChoices = { item };
        // sendEvent delivers the event at once, with the global position mapped from the same
        // viewport point.
        const QPoint at(20, 20);
        QContextMenuEvent request(
            QContextMenuEvent::Mouse, at, list()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list()->viewport(), &request);
    }
    // Chooses the export, answers its save dialog with a file of the folder, and waits for the
    // export to end; the file's path.
    QString exportTo(Item item, const QString &name)
    {
        const QString path = folder.filePath(name);
        dialogs.files = { path };
        choose(item);
        waitForExports();
        return path;
    }
    // Every value the bar takes, with its maximum at that moment.
    void watchBar()
    {
        // The maximum is read at each change because it moves during an export, as in the pairs
        // (8, 8) and then (0, 100) at rest.
        QObject::connect(bar(), &QProgressBar::valueChanged, bar(), [this](int value) {
            barSeen.append({ value, bar()->maximum() });
        });
    }
    QStringList filesInFolder() const
    {
        return QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }
    // Rows straight into the list, more than an export gets through before it is stopped.
    void fillListWithManyRows()
    {
        // The cells are filled directly and shown in one refresh after the loop, not one refresh
        // per row.
        for (int k = 0; k < 100000; ++k) {
            const int row = list()->appendRow(QString::number(k));
            list()->contents[row][1] = QStringLiteral("Log");
            list()->contents[row][2] = QStringLiteral("row %1").arg(k);
        }
        list()->refreshAppendedRows();
    }

    QTemporaryDir folder;
    QList<QPair<int, int>> barSeen;
};

TEST_F(TraceExportsTest, TheHtmlReportOfTheListedRowsIsByteExact)
{
    // A fixed token keeps the message texts, and so the bytes of the golden file, the same on
    // every run.
    token = QStringLiteral("goldenreport");
    trace("<b>bold</b> & co", 4);
    trace("comm", 6);
    trace("first\nsecond", 2);
    trace("crit", 1);
    trace("warn ✓", 3);
    trace("dbg", 5);
    trace("seven", 7);
    trace("undefined", 0);
    open();
    filterByToken();
    // Levels 0 to 7 give one entry each, so all eight are listed.
    ASSERT_EQ(list()->ListCount(), 8);
    watchBar();
    const QString path = exportTo(Html, QStringLiteral("report.html"));

    EXPECT_EQ(dialogs.prompts, QStringList({ "Log_OBN_TQ_532011_973.html" }));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile golden(QStringLiteral(LUMIVOX_TEST_DATA "/data/report.html"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), golden.readAll().toStdString());
    // The bar counts rows up to its maximum, then rests.
    ASSERT_GE(barSeen.size(), 2);
    EXPECT_EQ(barSeen.last(), qMakePair(0, 100));
    // For HTML the bar counts rows: eight rows end at (8, 8) before it rests at (0, 100).
    EXPECT_EQ(barSeen[barSeen.size() - 2], qMakePair(8, 8));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TraceExportsTest, ACancelledHtmlSaveWritesNothingAndTheBarRests)
{
    // No file is queued for the save dialog, so it is answered as cancelled.
    trace("entry", 4);
    open();
    filterByToken();
    watchBar();
    choose(Html);
    waitForExports();
    EXPECT_EQ(dialogs.prompts.size(), 1);
    EXPECT_TRUE(filesInFolder().isEmpty());
    // Even a cancelled save moves the bar, which ends back at rest.
    ASSERT_FALSE(barSeen.isEmpty());
    EXPECT_EQ(barSeen.last(), qMakePair(0, 100));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TraceExportsTest, AnExportTakesTheRowsListedWhenChosenAndRunsOnceAtATime)
{
    trace("listed", 4);
    open();
    filterByToken();
    const QString path = folder.filePath(QStringLiteral("report.html"));
    // Two answers are queued, but only one prompt is shown, so the second path is never used.
    dialogs.files = { path, folder.filePath(QStringLiteral("second.html")) };
    choose(Html);
    ASSERT_TRUE(window->exportRunning());
    // Both arrive while the export runs: the entry is listed but not exported, and the second
    // request of the same kind starts nothing.
    trace("traced during the export", 2);
    choose(Html);
    waitForExports();
    // The entry traced during the export is listed, making two rows, yet it is absent from the
    // report, which holds the rows listed when the export was chosen.
    EXPECT_EQ(list()->ListCount(), 2);
    EXPECT_EQ(dialogs.prompts.size(), 1);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray report = written.readAll();
    EXPECT_TRUE(report.contains(token.toUtf8() + " listed"));
    EXPECT_FALSE(report.contains("traced during the export"));
}

TEST_F(TraceExportsTest, TheWorkbookHoldsTheListedRowsAndOpensInTheDesktopsApplication)
{
    FileOpener desktop;
    trace("tab\there", 4);
    trace("crit", 1);
    trace("comm", 6);
    // The ticks set the time column: the fixture's 150 shows as 2.5 and 160 as 2.6666666666666665,
    // each the count divided by 60.
    ticks = 160;
    trace("two\r\nlines", 2);
    // Traced without the token, this entry is filtered out of the list and so out of the workbook.
    DebugTrace::trace("not listed", 4);
    open();
    filterByToken();
    watchBar();
    const QString path = exportTo(Excel, QStringLiteral("log.xlsx"));

    EXPECT_EQ(dialogs.prompts, QStringList({ "Exported.xlsx" }));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(desktop.opened, QList<QUrl>({ QUrl::fromLocalFile(path) }));
    const QList<WorkbookSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, "Exported");
    const QString t = token + u' ';
    const QList<WorkbookCell> expected = {
        { 1, 1, "2.5", "FFFF99" },
        { 1, 2, "Log", "FFFF99" },
        { 1, 3, t + "tab here", "FFFF99" },
        { 2, 1, "2.5", "0066CC" },
        { 2, 2, "Critical", "0066CC" },
        { 2, 3, t + "crit", "0066CC" },
        { 3, 1, "2.5", "" },
        { 3, 2, "Comm", "" },
        { 3, 3, t + "comm", "" },
        { 4, 1, "2.6666666666666665", "FF0000" },
        { 4, 2, "Error", "FF0000" },
        { 4, 3, t + "two  lines", "FF0000" },
    };
    EXPECT_EQ(sheets[0].cells, expected);
    ASSERT_GE(barSeen.size(), 2);
    EXPECT_EQ(barSeen.last(), qMakePair(0, 100));
    // For the workbook the bar counts cells: four rows of three end at (12, 12).
    EXPECT_EQ(barSeen[barSeen.size() - 2], qMakePair(12, 12));
}

// The workbook opens as ever, and a note names the cells that are cut with what they keep, so
// that nobody takes a cut text for the whole message; of many cut to one length, the first ten.
TEST_F(TraceExportsTest, CellsCutToWhatACellHoldsAreNamedInANoteWithWhatTheyKeep)
{
    FileOpener desktop;
    const QString longText(LogWorkbook::MaxCellText, u'x');
    trace("short", 4);
    // With the token and a space in front, this text is longer than a cell holds, so C2 keeps
    // exactly MaxCellText characters.
    trace(longText, 2);
    open();
    filterByToken();
    const QString path = exportTo(Excel, QStringLiteral("one.xlsx"));
    EXPECT_EQ(dialogs.messages,
              QStringList({ "Export log to Excel\n\nA cell holds 32767 characters: the text in "
                            "C2 is cut to 32767 characters." }));
    const QList<WorkbookSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    ASSERT_EQ(sheets[0].cells.size(), 6);
    // Cells come back row by row, so index 5 is the third cell of the second row.
    EXPECT_EQ(sheets[0].cells[5].text, (token + u' ' + longText).left(LogWorkbook::MaxCellText));

    // These eleven make twelve cut cells, C2 to C13: the note names the first ten and counts the
    // other 2.
    for (int k = 0; k < 11; ++k)
        trace(longText, 2);
    // A pair that would end past the last place is left out whole.
    trace(QString(LogWorkbook::MaxCellText - token.size() - 2, u'p') + QStringLiteral("\U0001F600"),
          2);
    // The pair row holds the token, a space and max minus the token's size minus 2 letters, which
    // make 32766 units; the pair would end at 32768, so C14 keeps 32766. One short row, twelve
    // long rows and the pair row make 14.
    ASSERT_TRUE(QTest::qWaitFor([this] { return list()->model()->rowCount() == 14; }));
    dialogs.messages.clear();
    exportTo(Excel, QStringLiteral("many.xlsx"));
    EXPECT_EQ(dialogs.messages,
              QStringList({ "Export log to Excel\n\nA cell holds 32767 characters: the texts in "
                            "C2, C3, C4, C5, C6, C7, C8, C9, C10, C11 and 2 more cells are cut to "
                            "32767 characters; the text in C14 is cut to 32766 characters." }))
        << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(desktop.opened.size(), 2);
}

TEST_F(TraceExportsTest, AnEmptyListGivesAnEmptySheetAndLeavesTheBarAtRest)
{
    FileOpener desktop;
    open();
    // A filter that matches nothing leaves the list empty.
    QTest::keyClicks(filterField(), "no entry holds this text");
    watchBar();
    const QString path = exportTo(Excel, QStringLiteral("empty.xlsx"));
    const QList<WorkbookSheet> sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, "Exported");
    EXPECT_TRUE(sheets[0].cells.isEmpty());
    // An empty list writes an empty sheet without moving the bar, whose maximum stays 100, and the
    // file is still handed to the desktop.
    EXPECT_TRUE(barSeen.isEmpty());
    EXPECT_EQ(bar()->maximum(), 100);
    EXPECT_EQ(desktop.opened.size(), 1);
}

TEST_F(TraceExportsTest, AFileThatCannotBeWrittenIsReportedWithItsNameAndReason)
{
    FileOpener desktop;
    trace("entry", 4);
    QFile plain(folder.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    open();
    filterByToken();
    watchBar();
    struct Case
    {
        Item item;
        const char *title;
        const char *name;
    };
    // The workbook is aimed below a plain file and the report into a folder that does not exist,
    // so both writes fail.
    const Case cases[] = {
        { Excel, "Export log to Excel", "plain/log.xlsx" },
        { Html, "Export log to HTML", "missing/log.html" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        dialogs.messages.clear();
        dialogs.parents.clear();
        const QString path = exportTo(c.item, QLatin1String(c.name));
        ASSERT_EQ(dialogs.messages.size(), 1);
        // The save dialog and the box open above the window, which stays on top; the menu
        // before them opens at the mouse.
        EXPECT_EQ(dialogs.parents.mid(1), QObjectList({ window.data(), window.data() }));
        const QString prefix
            = QLatin1String(c.title) + "\n\nThe log could not be saved to \"" + path + "\": ";
        EXPECT_TRUE(dialogs.messages[0].startsWith(prefix)) << dialogs.messages[0].toStdString();
        // The reason after the colon must not be empty.
        EXPECT_GT(dialogs.messages[0].size(), prefix.size());
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(barSeen.last(), qMakePair(0, 100));
    }
    EXPECT_EQ(filesInFolder(), QStringList({ "plain" }));
    EXPECT_TRUE(desktop.opened.isEmpty());
    // One beep for each failed export.
    EXPECT_EQ(dialogs.beeps, 2);
}

// The editor deletes its data folders, and a file of the user's saved in one would go with it:
// the place is refused, by whatever name it is reached, and the chooser opens again.
TEST_F(TraceExportsTest, APlaceInADataFolderIsRefusedAndTheChooserOpensAgain)
{
    FileOpener desktop;
    trace("entry", 4);
    const QDir top(folder.path());
    ASSERT_TRUE(top.mkpath(QStringLiteral("Engines/Marovin/data_1/pool")));
    // The canonical path resolves any links in the temporary folder's path, matching the folder
    // named in the message.
    const QString data
        = QFileInfo(top.filePath(QStringLiteral("Engines/Marovin/data_1"))).canonicalFilePath();
    // The link reaches the data folder by another name; the HTML case saves through it and must be
    // refused as well.
    ASSERT_TRUE(QFile::link(data, top.filePath(QStringLiteral("linked"))));
    open();
    filterByToken();
    struct Case
    {
        Item item;
        const char *suggested;
        const char *refused;
        const char *chosen;
    };
    const Case cases[] = {
        { Excel, "Exported.xlsx", "Engines/Marovin/data_1/log.xlsx", "log.xlsx" },
        { Html, "Log_OBN_TQ_532011_973.html", "linked/pool/report.html", "report.html" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        dialogs.messages.clear();
        dialogs.prompts.clear();
        const QString refused = top.filePath(QLatin1String(c.refused));
        dialogs.files = { refused, top.filePath(QLatin1String(c.chosen)) };
        choose(c.item);
        waitForExports();
        const QString name = QFileInfo(refused).fileName();
        // After the refusal the chooser opens again, suggesting the refused file's name.
        EXPECT_EQ(dialogs.prompts, QStringList({ QLatin1String(c.suggested), name }));
        EXPECT_EQ(dialogs.messages,
                  QStringList(u'\'' + name + "' cannot be saved there\n\n'" + data
                              + "' is a data folder of the engine, which Lumivox empties and "
                                "deletes: a file saved in it would be lost.\nPlease choose a "
                                "place outside it."));
        EXPECT_FALSE(QFile::exists(refused));
        EXPECT_TRUE(QFile::exists(top.filePath(QLatin1String(c.chosen))));
    }
    // One beep for each refused place.
    EXPECT_EQ(dialogs.beeps, 2);
}

TEST_F(TraceExportsTest, AnExportThatCannotBeFinishedIsSaidAndLeavesTheOldFile)
{
    FileOpener desktop;
    trace("entry", 4);
    open();
    filterByToken();
    // The HTML export reports the system's text for EFBIG, while the workbook reports the
    // library's own error.
    const QString fileTooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case
    {
        Item item;
        const char *title;
        const char *name;
        QString why;
    };
    const Case cases[] = {
        // The library fails first, writing the workbook it then has copied to the place.
        { Excel,
          "Export log to Excel",
          "log.xlsx",
          QStringLiteral("Writing the workbook: Zip generic error ZIP_ERRNO while creating the "
                         "xlsx file.") },
        { Html, "Export log to HTML", "log.html", fileTooLarge },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const QString path = folder.filePath(QLatin1String(c.name));
        // The old file at the place must still hold this text after the failed export.
        ASSERT_TRUE(FolderFiles::put(FolderItem(path), "the old export"));
        dialogs.messages.clear();
        {
            // A file-size limit fails the writes as a full disk does.
            const FileSizeLimit limit(0);
            exportTo(c.item, QLatin1String(c.name));
        }
        EXPECT_EQ(dialogs.messages,
                  QStringList(QLatin1String(c.title) + "\n\nThe log could not be saved to \"" + path
                              + "\": " + c.why));
        EXPECT_EQ(FolderFiles::read(FolderItem(path)), "the old export");
    }
    // Only the two old files remain: no partial or temporary file is left beside them.
    EXPECT_EQ(filesInFolder(), QStringList({ "log.html", "log.xlsx" }));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(TraceExportsTest, AWorkbookThatNothingOpensIsSaidToBeSaved)
{
    trace("entry", 4);
    open();
    filterByToken();
    // Offscreen, the desktop has no application for it, and Qt says so.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { warnings.append(text); });
    const QString path = exportTo(Excel, QStringLiteral("log.xlsx"));
    // The previous handler is restored before any assertion can end the test.
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("openDocument")) << warnings[0].toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(dialogs.messages,
              QStringList({ "Export log to Excel\n\nThe log was saved to \"" + path
                            + "\". No application on this computer opens it." }));
    EXPECT_EQ(dialogs.parents.last(), window.data());
}

TEST_F(TraceExportsTest, ClosingTheWindowOrQuittingStopsTheExportsAndLeavesNoFile)
{
    // Each pass opens the window again and deletes it at its end.
    for (const bool quit : { false, true }) {
        SCOPED_TRACE(quit ? "quit" : "close");
        open();
        // This many rows keep the exports running long enough to be stopped.
        fillListWithManyRows();
        dialogs.files = { folder.filePath(QStringLiteral("log.xlsx")) };
        choose(Excel);
        // A workbook export and an HTML export run together, with one file queued for the save
        // dialogs.
        choose(Html);
        ASSERT_TRUE(window->exportRunning());
        if (quit) {
            // exit is queued before exec, so the loop runs only until the application quits; the
            // exports must have stopped by the time it returns.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
            EXPECT_FALSE(window->exportRunning());
        }
        delete window;
        // Stopped exports leave nothing in the folder, whether they were stopped by quitting or by
        // closing.
        EXPECT_TRUE(filesInFolder().isEmpty());
        EXPECT_TRUE(dialogs.prompts.endsWith("Exported.xlsx"));
        dialogs.prompts.clear();
    }
}

TEST_F(TraceExportsTest, TheListExportsItsDisplayedOrSelectedRowsWithoutColours)
{
    FileOpener desktop;
    customListBox box;
    box.setHeadings({ "Time", "Level", "Message" });
    box.resize(400, 200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The filter i matches only the Error and Critical rows, so two are displayed; the click
    // selects the second displayed row, the one timed 3.
    const QList<QStringList> rows
        = { { "1", "Log", "a\tb" }, { "2", "Error", "hidden" }, { "3", "Critical", "c\nd" } };
    for (const QStringList &row : rows) {
        const int stored = box.appendRow(row[0]);
        box.contents[stored][1] = row[1];
        box.contents[stored][2] = row[2];
    }
    box.filter = QStringLiteral("i");
    box.refreshContents();
    ASSERT_EQ(box.ListCount(), 2);
    QTest::mouseClick(
        box.viewport(), Qt::LeftButton, {}, box.visualRect(box.model()->index(1, 0)).center());
    struct Case
    {
        const char *name;
        void (customListBox::*exportRows)();
        QList<WorkbookCell> cells;
    };
    // Neither export adds fills; the displayed export turns the line feed between c and d into a
    // space, while the selected export keeps it.
    const Case cases[] = {
        { "displayed",
          &customListBox::exportToExcel,
          { { 1, 1, "2", "" },
            { 1, 2, "Error", "" },
            { 1, 3, "hidden", "" },
            { 2, 1, "3", "" },
            { 2, 2, "Critical", "" },
            { 2, 3, "c d", "" } } },
        { "selected",
          &customListBox::exportSelectedToExcel,
          { { 1, 1, "3", "" }, { 1, 2, "Critical", "" }, { 1, 3, "c\nd", "" } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QLatin1String(c.name) + ".xlsx");
        dialogs.files = { path };
        (box.*c.exportRows)();
        // The export is a child ExcelExport of the list, so waiting until none is left waits for
        // it to finish.
        EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.findChild<ExcelExport *>(); }, 60000));
        const QList<WorkbookSheet> sheets = readWorkbook(path);
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets[0].cells, c.cells);
    }
    EXPECT_EQ(dialogs.prompts, QStringList({ "Exported.xlsx", "Exported.xlsx" }));
    EXPECT_EQ(desktop.opened.size(), 2);
}

} // namespace

#include "TraceExportsTest.moc"
