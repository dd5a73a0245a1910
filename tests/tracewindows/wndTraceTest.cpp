/*
 * Tests the trace window and its detail windows through the fixture's helpers. Entries are traced
 * with the fixture's token in front, the window is opened, and the list is read through the
 * customListBox interface, real mouse and key events, screenshots and the clipboard. Context menus
 * are requested with synthetic events, and the fixture's dialogs record each menu's items and take
 * queued choices. The tests cover the window's layout, live listing and scrolling, the placing of
 * bursts in a sorted list, filtering, colours by level, the bounded display of long messages, and
 * how wndTraceDetail shows and copies line ends.
 */
#include "TraceWindowFixture.h"
#include "uikit/TextArea.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>

namespace {

using wndTraceTest = TraceWindowFixture;

// Sends a mouse-reason context menu event straight to the viewport at a local point, with the
// matching global point, so the handler runs without moving the pointer.
void requestContextMenu(QWidget *viewport, QPoint at)
{
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &request);
}

TEST_F(wndTraceTest, OpensAsTheSharedFloatingWindowListingTheWholeLog)
{
    // Traced before open, so this checks that the window lists entries already in the log.
    trace("made before the window", 4);
    // The expected times agree with ticks divided by 60: 151 / 60 = 2.5166666666666666 here, and
    // 300 / 60 = 5 in a later test.
    ticks = 151;
    trace("second", 3);
    open();
    // The window that opened is the shared instance.
    EXPECT_EQ(wndTrace::instance(), window);
    EXPECT_EQ(window->windowTitle(), "Debug Trace");
    EXPECT_EQ(window->size(), QSize(590, 304));
    EXPECT_EQ(window->minimumSize(), QSize(300, 150));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(window->findChild<QLabel *>("lblLegend")->text(),
              "Select some events to track time differences");
    EXPECT_EQ(window->findChild<QLabel *>("StaticText1")->text(), "Filter");
    QHeaderView *header = list()->horizontalHeader();
    EXPECT_EQ(list()->model()->headerData(0, Qt::Horizontal).toString(), "Time (sg)");
    EXPECT_EQ(list()->model()->headerData(1, Qt::Horizontal).toString(), "Level");
    EXPECT_EQ(list()->model()->headerData(2, Qt::Horizontal).toString(), "Trace");
    EXPECT_EQ(header->sectionSize(0), 100);
    EXPECT_EQ(header->sectionSize(1), 60);
    // A value of -1 means no heading is sorted when the window opens, so the log shows in traced
    // order.
    EXPECT_EQ(header->sortIndicatorSection(), -1);

    const auto &log = DebugTrace::traceLog();
    // The whole log is listed, including entries from other code, so the two token entries are the
    // last two rows.
    ASSERT_EQ(list()->ListCount(), log.size());
    const int last = list()->ListCount() - 1;
    EXPECT_EQ(list()->Cell(last - 1, 0), "2.5");
    EXPECT_EQ(list()->Cell(last - 1, 1), "Log");
    EXPECT_EQ(list()->Cell(last - 1, 2), token + " made before the window");
    EXPECT_EQ(list()->Cell(last, 0), "2.5166666666666666");
    EXPECT_EQ(list()->Cell(last, 1), "Warning");
    struct Case
    {
        int column;
        Qt::Alignment alignment;
    };
    // Time is right-aligned, level centred and message left-aligned. Only the horizontal bits of
    // the alignment role are compared.
    for (const Case &c :
         { Case { 0, Qt::AlignRight }, Case { 1, Qt::AlignHCenter }, Case { 2, Qt::AlignLeft } }) {
        SCOPED_TRACE(c.column);
        const auto alignment = list()->model()->index(0, c.column).data(Qt::TextAlignmentRole);
        EXPECT_EQ(Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask, c.alignment);
    }
}

// Listed before the window is next painted: the entries of one turn of the event loop go into
// the list together.
TEST_F(wndTraceTest, AnEntryTracedWhileOpenIsListedWithinTheTurnAndScrolledToUnlessRowsAreSelected)
{
    // Forty entries overflow the list, so a vertical scroll range exists.
    for (int k = 0; k < 40; ++k)
        trace(QStringLiteral("filler %1").arg(k), 5);
    open();
    QScrollBar *scroll = list()->verticalScrollBar();
    // Entries reach the list within one turn of the event loop, hence the processEvents before
    // each check.
    QCoreApplication::processEvents();
    ASSERT_GT(scroll->maximum(), 0);
    EXPECT_EQ(scroll->value(), scroll->maximum());

    // Scrolled to the top so the next check can show that a new entry scrolls back to the bottom.
    scroll->setValue(0);
    trace("while open", 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->Cell(list()->ListCount() - 1, 2), token + " while open");
    EXPECT_EQ(scroll->value(), scroll->maximum());

    scroll->setValue(0);
    // With a row selected, a new entry is still listed, but the view stays at the top and the
    // selection stays on row 1.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    trace("kept selection", 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list()->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(list()->Cell(list()->ListCount() - 1, 2), token + " kept selection");
}

// A burst of entries in a list sorted by a heading: one change of the list puts every entry at
// its place, and the selected row stays selected wherever it goes.
TEST_F(wndTraceTest, ABurstOfEntriesGoesToItsPlacesInOneChangeOfTheSortedList)
{
    trace("m", 4);
    trace("c", 4);
    open();
    filterByToken();
    // Sorted by message before the burst, so each new entry has to be placed rather than appended.
    list()->sortByColumn(2, Qt::AscendingOrder);
    // Selects "m", which is row 1 after "c".
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
    ASSERT_EQ(list()->Cell(1, 2), token + " m");
    // Counts insertions into the model: the whole burst must arrive as one rowsInserted.
    QSignalSpy inserted(list()->model(), &QAbstractItemModel::rowsInserted);

    for (const char *message : { "z", "a", "M", "b" })
        trace(message, 4);
    QCoreApplication::processEvents();
    QStringList messages;
    // mid strips the token and the space after it.
    for (int row = 0; row < list()->ListCount(); ++row)
        messages.append(list()->Cell(row, 2).mid(token.size() + 1));
    // Messages compare ignoring case. "m" was traced before "M" and stays before it.
    EXPECT_EQ(messages, QStringList({ "a", "b", "c", "m", "M", "z" }));
    EXPECT_EQ(inserted.size(), 1);
    const QModelIndexList selected = list()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(list()->Cell(selected[0].row(), 2), token + " m");
}

TEST_F(wndTraceTest, TypingInTheFilterNarrowsTheListAndClearingItShowsEverything)
{
    trace("alpha", 4);
    trace("beta", 3);
    // Traced without the token, so filterByToken hides it, but clearing the filter shows it again.
    DebugTrace::trace("someone else's entry", 4);
    open();
    const int all = list()->ListCount();
    filterByToken();
    EXPECT_EQ(list()->ListCount(), 2);
    // Typed onto the end of the field's text. Only the beta entry still matches, with case
    // ignored.
    QTest::keyClicks(filterField(), " BETA");
    ASSERT_EQ(list()->ListCount(), 1);
    EXPECT_EQ(list()->Cell(0, 1), "Warning");
    // An entry that does not match is stored but not shown until the filter lets it through.
    trace("alpha again", 4);
    // The new entry is stored but does not match the filter, so the count stays at 1.
    EXPECT_EQ(list()->ListCount(), 1);
    filterField()->selectAll();
    QTest::keyClick(filterField(), Qt::Key_Backspace);
    // Every row is shown: all the rows counted before filtering, plus the new alpha entry.
    EXPECT_EQ(list()->ListCount(), all + 1);
}

TEST_F(wndTraceTest, RowsArePaintedByLevelOnStripesThatGoOnBelowTheLastRow)
{
    struct Case
    {
        int level;
        QColor background;
    };
    // Rows follow the order of the cases, so level 6 lands on odd row 5, level 0 on even row 6 and
    // level 7 on odd row 7. For those three rows the expected colour is the stripe, not a level
    // colour.
    const Case cases[] = {
        { 1, QColor(0xD7, 0x2D, 0xC6) }, // Critical
        { 2, QColor(0xFF, 0x80, 0x80) }, // Error
        { 3, QColor(0xFF, 0xCC, 0x66) }, // Warning
        { 4, QColor(0xFF, 0xFF, 0xCC) }, // Log
        { 5, QColor(0x99, 0xFF, 0x99) }, // Debug
        { 6, QColor(0xEB, 0xEB, 0xEB) }, // Comm: the stripe of an odd row
        { 0, QColor(0xFF, 0xFF, 0xFF) }, // Undefined: the stripe of an even row
        { 7, QColor(0xEB, 0xEB, 0xEB) }, // a level number
    };
    for (const Case &c : cases)
        trace(QStringLiteral("WWWWWWWWWW"), c.level);
    open();
    filterByToken();
    ASSERT_EQ(list()->ListCount(), int(std::size(cases)));

    const QImage shot = list()->viewport()->grab().toImage();
    // Probed at the right end of the message column, where no text reaches.
    const int probeX = list()->viewport()->width() - 6;
    // The text's pixels in the start of a row's message cell: near white and near black.
    const auto textPixels = [&](int row, bool white) {
        // Counts over the first 120 pixels of the message cell, across its full height.
        const QRect cell = list()->visualRect(list()->model()->index(row, 2));
        int count = 0;
        for (int x = cell.left(); x < cell.left() + 120; ++x) {
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const QColor pixel = shot.pixelColor(x, y);
                const int darkest = std::min({ pixel.red(), pixel.green(), pixel.blue() });
                const int lightest = std::max({ pixel.red(), pixel.green(), pixel.blue() });
                // Near white means every channel is at least 0xF0; near black means every channel
                // is at most 0x40.
                count += white ? darkest >= 0xF0 : lightest <= 0x40;
            }
        }
        return count;
    };
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(shot.pixelColor(probeX, cellCentre(row, 2).y()), cases[row].background);
        // Critical rows draw light text on their magenta background; all other rows draw dark
        // text.
        const bool critical = cases[row].level == 1;
        EXPECT_GT(textPixels(row, critical), 10);
        // On a white row the background itself counts as near white, so the absence check is
        // skipped. On the 0xEB grey stripe the darkest channel is below 0xF0, so the check still
        // applies.
        if (cases[row].background != QColor(Qt::white)) {
            EXPECT_EQ(textPixels(row, !critical), 0);
        }
    }
    for (int below = 0; below < 3; ++below) {
        SCOPED_TRACE(below);
        // Rows are taken as 16 pixels high, so each step goes one row further below the last.
        const int y = cellCentre(int(std::size(cases)) - 1, 2).y() + 16 * (below + 1);
        // The stripes keep alternating: with 8 rows, the first line below is row 8, which is even
        // and white, then grey, then white.
        const QColor stripe = (int(std::size(cases)) + below) % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF)
                                                                       : QColor(0xEB, 0xEB, 0xEB);
        EXPECT_EQ(shot.pixelColor(probeX, y), stripe);
        // Also checked at x = 50, so the stripe must span the width and not only the last column.
        EXPECT_EQ(shot.pixelColor(50, y), stripe);
    }

    // A selected row shows the highlight over its level colour.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(3, 2));
    const QImage selected = list()->viewport()->grab().toImage();
    // The style shades its highlight a little.
    const QColor highlighted = selected.pixelColor(probeX, cellCentre(3, 2).y());
    const QColor highlight = list()->palette().color(QPalette::Highlight);
    // A summed channel distance of at most 12 allows for that shading.
    EXPECT_LE(std::abs(highlighted.red() - highlight.red())
                  + std::abs(highlighted.green() - highlight.green())
                  + std::abs(highlighted.blue() - highlight.blue()),
              12)
        << highlighted.name().toStdString() << " for " << highlight.name().toStdString();
}

TEST_F(wndTraceTest, TheContextMenuOffersBothExportsInEveryState)
{
    open();
    const QStringList exports = { "Export log to Excel", "Export log to HTML" };
    // The first request comes with the full list, the second with the filter hiding every row.
    requestContextMenu(list()->viewport(), QPoint(20, 20));
    QTest::keyClicks(filterField(), "no entry holds this text");
    ASSERT_EQ(list()->ListCount(), 0);
    requestContextMenu(list()->viewport(), QPoint(20, 20));
    EXPECT_EQ(dialogs.menus, QList<QStringList>({ exports, exports }));
    // Choosing nothing starts nothing.
    EXPECT_FALSE(window->exportRunning());
    EXPECT_TRUE(dialogs.prompts.isEmpty());
}

TEST_F(wndTraceTest, ADoubleClickOpensTheRowUnderTheMouseInANewTraceDetail)
{
    trace("line one\nline two", 3);
    ticks = 300;
    trace("", 7);
    open();
    filterByToken();
    ASSERT_EQ(list()->ListCount(), 2);

    // Double-clicks row 0 once, row 1 twice, and once below both rows at y = 200.
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(0, 2));
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, QPoint(20, 200));
    QList<wndTraceDetail *> details = detailWindows();
    // Three windows: each double-click on a row opens a new one, even for the same row, and the
    // one below the rows opens none.
    ASSERT_EQ(details.size(), 3);
    QStringList texts;
    for (wndTraceDetail *detail : details) {
        EXPECT_EQ(detail->windowTitle(), "Trace Detail");
        EXPECT_EQ(detail->size(), QSize(512, 270));
        EXPECT_TRUE(detail->isVisible());
        EXPECT_TRUE(detail->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        texts.append(detail->findChild<QPlainTextEdit *>("txtDetail")->toPlainText());
    }
    // Sorted so the check does not depend on the order in which the detail windows are found.
    texts.sort();
    // A level with no name, 7, shows as its number. An empty message leaves the token and the
    // space.
    EXPECT_EQ(texts,
              QStringList({ "Timestamp: 2.5\nLevel: Warning\n\n" + token + " line one\nline two",
                            "Timestamp: 5\nLevel: 7\n\n" + token + " ",
                            "Timestamp: 5\nLevel: 7\n\n" + token + " " }));
}

// A row shows its message on one line, as much of it as a row can show and an ellipsis where
// more follows, so that a message of megabytes is as quick to list as a short one; the message
// stays whole behind the row: the filter finds text past the shown part, Ctrl+C copies it and a
// double click opens it whole in a Trace Detail, and the exports take it whole.
TEST_F(wndTraceTest, ARowShowsABoundedLineAndTheWholeMessageStaysBehindIt)
{
    const QString ellipsis(QChar(0x2026));
    QString shortLines;
    // 3000 short lines ending in CR LF: long in total but short per line.
    for (int k = 0; k < 3000; ++k)
        shortLines += QStringLiteral("turn(%1);\r\n").arg(k);
    struct Case
    {
        const char *name;
        QString message;
        // What the row shows of a message that it shows whole.
        QString shown;
    };
    // The last two cases have no fixed shown text and are checked for the ellipsis form instead.
    const Case cases[] = {
        { "a short line as it is", "plain message", "plain message" },
        { "line ends of every kind as spaces",
          QString("a\r\nb\rc\nd") + QChar::LineSeparator + "e" + QChar::ParagraphSeparator + "f",
          "a b c d e f" },
        { "a long line", QStringLiteral("move(1); ").repeated(6000), {} },
        { "long in short lines", shortLines, {} },
    };
    open();
    // Puts the message on one line with the same replacements the row is expected to make, so the
    // shown part can be checked as a prefix of it.
    const auto oneLine = [](QString text) {
        return text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
    };
    for (qsizetype k = 0; k < qsizetype(std::size(cases)); ++k) {
        const Case &c = cases[k];
        SCOPED_TRACE(c.name);
        // Each message ends with a marker unique to its case, so the filter must search past the
        // part a row shows.
        const QString marker = QStringLiteral("end%1").arg(k) + token;
        trace(c.message + " " + marker, 4);
        const QString whole = token + " " + c.message + " " + marker;
        // Clearing and retyping the filter leaves the one new entry as the only row.
        filterField()->clear();
        QTest::keyClicks(filterField(), marker);
        ASSERT_EQ(list()->ListCount(), 1);
        // Cell gives the stored, whole message. The model's display data read below gives the
        // bounded line.
        EXPECT_EQ(list()->Cell(0, 2), whole);

        // At the window's size and at one much wider.
        for (const int width : { 590, 3000 }) {
            window->resize(width, window->height());
            QCoreApplication::processEvents();
            const QString shown = list()->model()->index(0, 2).data().toString();
            if (!c.shown.isEmpty()) {
                EXPECT_EQ(shown.toStdString(),
                          (token + " " + c.shown + " " + marker).toStdString());
                continue;
            }
            EXPECT_TRUE(shown.endsWith(ellipsis));
            // At most one character per pixel of the column, plus the ellipsis.
            EXPECT_LE(shown.size(), list()->columnWidth(2) + 1);
            EXPECT_TRUE(oneLine(whole).startsWith(shown.chopped(1)));
            // It fills the column, which shows what fits.
            EXPECT_GT(list()->fontMetrics().horizontalAdvance(shown), list()->columnWidth(2));
        }
        window->resize(590, window->height());

        QApplication::clipboard()->clear();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(0, 2));
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        // Compared with == inside EXPECT_TRUE, so a failure does not print messages megabytes
        // long.
        EXPECT_TRUE(QApplication::clipboard()->text() == whole);

        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(0, 2));
        const QList<wndTraceDetail *> details = detailWindows();
        ASSERT_EQ(details.size(), 1);
        EXPECT_TRUE(details[0]->findChild<TextArea *>("txtDetail")->exactText()
                    == "Timestamp: 2.5\nLevel: Log\n\n" + whole);
        // Each case closes its detail window, so the next case finds exactly one.
        qDeleteAll(details);
        // The rows taken by the exports hold the whole message. The time stays at 2.5 because this
        // test never changes ticks.
        EXPECT_TRUE(list()->displayedRows() == QList<QStringList>({ { "2.5", "Log", whole } }));
    }
}

TEST_F(wndTraceTest, CopyPutsExactlyTheSelectedPartOnTheClipboard)
{
    auto *detail = new wndTraceDetail;
    // init fills the detail with a timestamp line, a level line, an empty line and then the
    // message.
    detail->init("2.5", "Error", "first line\nsecond line");
    auto *field = detail->findChild<QPlainTextEdit *>("txtDetail");
    EXPECT_EQ(field->font().family(), "Courier");
    QApplication::clipboard()->setText("before");

    // Nothing selected leaves the clipboard alone.
    dialogs.menuChoices = { 0 };
    // Choice 0 is the menu's only item, "Copy".
    requestContextMenu(field->viewport(), QPoint(10, 10));
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    field->setFocus();
    // Ctrl+Home, Down and Right put the cursor after the "L" of "Level: Error". Two Shift+Down
    // reach the "first line" line, Shift+Home goes to its start, and two Shift+Right take "fi".
    QTest::keyClick(field, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    dialogs.menuChoices = { 0 };
    requestContextMenu(field->viewport(), QPoint(10, 10));
    EXPECT_EQ(QApplication::clipboard()->text(), "evel: Error\n\nfi");
    // Both menus offered only "Copy", with and without a selection.
    EXPECT_EQ(dialogs.menus, QList<QStringList>({ { "Copy" }, { "Copy" } }));
    delete detail;
}

// Ctrl+C in the list copies the current cell's text; with no current row there is nothing to
// copy, and no fault.
TEST_F(wndTraceTest, CtrlCInTheListWithNoCurrentRowCopiesNothing)
{
    trace("one", 4);
    open();
    // An invalid index leaves the list with no current row.
    list()->setCurrentIndex(QModelIndex());
    QApplication::clipboard()->setText("before");
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

// Each line end of the message breaks the line where it stands, and a copy gives it back as it
// was: CR LF, a lone CR and LF alike.
TEST_F(wndTraceTest, TheDetailShowsAndCopiesTheMessagesLineEndsAsTheyAre)
{
    const QString message = "crlf\r\nlone cr\rlf\nblank\r\n\r\nend";
    const QString whole = "Timestamp: 2.5\nLevel: Log\n\n" + message;
    auto *detail = new wndTraceDetail;
    detail->init("2.5", "Log", message);
    auto *field = detail->findChild<QPlainTextEdit *>("txtDetail");
    QStringList lines;
    // One block per line: CR LF, a lone CR and LF each start a new block, and two CR LF in a row
    // give an empty one.
    for (QTextBlock line = field->document()->begin(); line.isValid(); line = line.next())
        lines.append(line.text());
    EXPECT_EQ(lines,
              QStringList({ "Timestamp: 2.5", "Level: Log", "", "crlf", "lone cr", "lf", "blank",
                            "", "end" }));

    struct Case
    {
        const char *name;
        int from;
        int to;
        QString copied;
        bool byKeyboard;
    };
    // Positions count one character for each line break that the field shows.
    const int end = int(lines.join('\n').size());
    // whole uses plain LF before the message, so its index of "crlf" equals the position in the
    // document.
    const int m = int(whole.indexOf("crlf"));
    // From m, "lf" sits at m+2 and m+3, the CR LF break at m+4, "lone cr" up to m+11 and the lone
    // CR break at m+12. "blank" ends at m+20, its break is at m+21, and the empty line's break is
    // at m+22. Each break copies back as the line end it came from.
    const Case cases[] = {
        { "everything, from the menu", 0, end, whole, false },
        { "everything, with the keyboard", 0, end, whole, true },
        { "across CR LF and CR", m + 2, m + 13, "lf\r\nlone cr\r", false },
        { "a lone CR alone", m + 12, m + 13, "\r", true },
        { "the empty line between two CR LF", m + 21, m + 23, "\r\n\r\n", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText("before");
        // The selection is set directly on the document, then copied either from the menu or with
        // Ctrl+C.
        QTextCursor selection(field->document());
        selection.setPosition(c.from);
        selection.setPosition(c.to, QTextCursor::KeepAnchor);
        field->setTextCursor(selection);
        if (c.byKeyboard) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        } else {
            dialogs.menuChoices = { 0 };
            requestContextMenu(field->viewport(), QPoint(10, 10));
        }
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.copied.toStdString());
    }
    delete detail;
}

TEST_F(wndTraceTest, AnEmptyMessageEndsTheDetailAfterTheTwoLineEnds)
{
    wndTraceDetail detail;
    // An empty message still gets both line ends after the level line.
    detail.init("1", "Log", "");
    EXPECT_EQ(detail.findChild<QPlainTextEdit *>("txtDetail")->toPlainText(),
              "Timestamp: 1\nLevel: Log\n\n");
}

} // namespace
