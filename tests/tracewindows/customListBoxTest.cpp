/*
 * Tests customListBox, a table that keeps every row in its contents store and displays only what a
 * refresh takes from that store. appendRow, deleteRow and clearContents change the store alone.
 * refreshContents rebuilds the display through the case-insensitive filter, and
 * refreshAppendedRows adds the rows appended since the last refresh. The fixture shows a
 * three-column list, writes cells straight into the store and reads back displayed cells, selected
 * view rows and signal arguments. Sorting is driven by real clicks on the heading, and
 * plainlySorted works out on its own what a sorted, filtered display must hold, so the sorting
 * checks compare the list against it.
 */
#include "tracewindows/customListBox.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class customListBoxTest : public ::testing::Test
{
protected:
    // Each test gets a shown, exposed window of fixed size, because the helpers below click and
    // read real cell positions.
    customListBoxTest()
    {
        list.setHeadings({ "Time", "Level", "Message" });
        list.resize(400, 300);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // Stores the rows and displays them.
    void fill(const QList<QStringList> &rows)
    {
        for (const QStringList &row : rows) {
            // appendRow takes only the first cell and returns the new row's store index. The other
            // two cells are written straight into contents, so every row passed in needs at least
            // three entries.
            const int stored = list.appendRow(row[0]);
            list.contents[stored][1] = row[1];
            list.contents[stored][2] = row[2];
        }
        // Nothing appended is displayed until this refresh.
        list.refreshContents();
    }
    // Reads the displayed cells of one column from top to bottom, so the result reflects the
    // filter and any sort, not the store.
    QStringList column(int column) const
    {
        QStringList cells;
        for (int row = 0; row < list.ListCount(); ++row)
            cells.append(list.Cell(row, column));
        return cells;
    }
    QPoint cellCentre(int row, int column) const
    {
        return list.visualRect(list.model()->index(row, column)).center();
    }
    // A viewport point under the last displayed row, taking each row as 16 pixels high: with three
    // rows it is y = 3 * 16 + 24 = 72.
    QPoint belowTheRows() const { return QPoint(20, list.ListCount() * 16 + 24); }
    // Clicks 10 pixels into the heading's section, at half the header's height. The tests rely on
    // a second click on the same heading reversing the order.
    void clickHeading(int column)
    {
        QHeaderView *header = list.horizontalHeader();
        QTest::mouseClick(
            header->viewport(),
            Qt::LeftButton,
            {},
            QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }
    // The first cells of the stored rows that hold the filter, as a plain sort of the rows by
    // the column that the heading shows puts them: cells that read as numbers (not a number
    // aside) before the others and by their values, the others by their texts whatever their
    // letter case, equal ones in the store's order.
    QStringList plainlySorted() const
    {
        // The heading's sort indicator decides the expected order, so this follows whatever
        // heading clicks have done.
        const int sortColumn = list.horizontalHeader()->sortIndicatorSection();
        const Qt::SortOrder order = list.horizontalHeader()->sortIndicatorOrder();
        QList<int> expected;
        // Walks the store, not the display. An empty filter is contained in every cell, so it
        // keeps all rows.
        for (int row = 0; row < list.contents.size(); ++row) {
            if (std::any_of(list.contents[row].cbegin(),
                            list.contents[row].cend(),
                            [this](const QString &cell) {
                                return cell.contains(list.filter, Qt::CaseInsensitive);
                            }))
                expected.append(row);
        }
        // A three-way compare: a negative result puts a first.
        const auto compare = [](const QString &a, const QString &b) {
            bool aIsNumber = false;
            bool bIsNumber = false;
            const double x = a.toDouble(&aIsNumber);
            const double y = b.toDouble(&bIsNumber);
            // A cell whose value is NaN counts as text, since NaN is neither less nor greater than
            // any number and would break the ordering.
            aIsNumber = aIsNumber && !std::isnan(x);
            bIsNumber = bIsNumber && !std::isnan(y);
            // Any number sorts before any text, so "12.5" comes before "ab" in ascending order.
            if (aIsNumber != bIsNumber)
                return aIsNumber ? -1 : 1;
            if (aIsNumber)
                return x < y ? -1 : (y < x ? 1 : 0);
            // Texts compare ignoring case, so "Ab" and "ab" are equal and keep store order.
            return a.compare(b, Qt::CaseInsensitive);
        };
        // The sort is stable, and descending order tests compared > 0 rather than reversing the
        // list. Equal keys therefore keep store order in both directions.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int compared
                = compare(list.contents[a][sortColumn], list.contents[b][sortColumn]);
            return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
        });
        QStringList firstCells;
        for (int row : std::as_const(expected))
            firstCells.append(list.contents[row][0]);
        return firstCells;
    }
    // These are view row numbers, sorted so that comparisons do not depend on the order the
    // selection model reports them in.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &index : list.selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // gtest builds a new fixture for each test, so every test starts with an empty list.
    customListBox list;
};

// appendRow returns consecutive store indices from 0 and pads each row to three cells with empty
// strings. The display stays empty until refreshContents.
TEST_F(customListBoxTest, AppendedRowsAreStoredButShownOnlyOnceRefreshed)
{
    EXPECT_EQ(list.appendRow("first"), 0);
    EXPECT_EQ(list.appendRow("second"), 1);
    EXPECT_EQ(list.contents[1], QStringList({ "second", "", "" }));
    EXPECT_EQ(list.ListCount(), 0);
    list.refreshContents();
    EXPECT_EQ(column(0), QStringList({ "first", "second" }));
}

TEST_F(customListBoxTest, TheFilterShowsRowsThatHoldItInAnyCellWhateverTheCase)
{
    fill({ { "1.5", "Log", "Sent: command::play" },
           { "2.25", "Warning", "x" },
           { "3", "Error", "warning: disk full" },
           { "12", "Debug", "y" } });
    struct Case
    {
        const char *filter;
        QStringList times;
    };
    // The cases run in turn on one list. "2" matches "2.25" and "12" as a substring, and "sent:
    // COMMAND" matches only the first message whatever the case. The final empty filter checks
    // that a narrowed list widens back to every row.
    const Case cases[] = {
        { "", { "1.5", "2.25", "3", "12" } }, { "Warning", { "2.25", "3" } },
        { "WARN", { "2.25", "3" } },          { "2", { "2.25", "12" } },
        { "sent: COMMAND", { "1.5" } },       { "no such text", {} },
        { "", { "1.5", "2.25", "3", "12" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        list.filter = QLatin1String(c.filter);
        list.refreshContents();
        EXPECT_EQ(column(0), c.times);
    }
    // Hidden rows stay stored.
    EXPECT_EQ(list.contents.size(), 4);
}

TEST_F(customListBoxTest, DeletingAndClearingChangeTheStoreAloneWithinItsBounds)
{
    struct Case
    {
        int row;
        QStringList stored;
    };
    // The cases run in turn on the same store, so each expectation includes the deletions before
    // it. Rows 3 and -1 are out of range and are ignored; then removing row 2 leaves a, b, and
    // removing row 0 leaves b.
    const Case cases[] = {
        { 3, { "a", "b", "c" } }, // one past the last row
        { -1, { "a", "b", "c" } },
        { 2, { "a", "b" } }, // the last row
        { 0, { "b" } },
    };
    fill({ { "a", "", "" }, { "b", "", "" }, { "c", "", "" } });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        list.deleteRow(c.row);
        QStringList stored;
        for (const QStringList &row : std::as_const(list.contents))
            stored.append(row[0]);
        EXPECT_EQ(stored, c.stored);
        // The display never changes here, since deleteRow touches the store alone.
        EXPECT_EQ(column(0), QStringList({ "a", "b", "c" }));
    }

    // Clearing likewise leaves the three displayed rows in place until the next refresh, and store
    // indices restart at 0.
    list.clearContents();
    EXPECT_TRUE(list.contents.isEmpty());
    EXPECT_EQ(list.ListCount(), 3);
    list.refreshContents();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.appendRow("again"), 0);
}

TEST_F(customListBoxTest, ADoubleClickReportsTheClickedCellOrWhyThereIsNone)
{
    fill({ { "1", "Log", "a" }, { "2", "Log", "b" }, { "3", "Log", "c" } });
    // DoubleClick carries a row and a column. The spies record every emission for the checks at
    // the end.
    QSignalSpy doubleClicks(&list, &customListBox::DoubleClick);
    QSignalSpy clicks(&list, &customListBox::CellClick);

    // Before any cell click.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, belowTheRows());
    // On a cell.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
    // The double-click on the cell also set the last clicked row.
    EXPECT_EQ(list.getLastClickedRow(), 1);
    // After the selection was emptied by a Ctrl-click on the selected row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(1, 2));
    EXPECT_TRUE(list.selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(list.getLastClickedRow(), -1);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, belowTheRows());

    // Expected arguments: a double-click below the rows before any cell click gives row -1 and
    // column 0; one on a cell gives its row and column (1, 2); one below the rows after the
    // deselect gives -1 for both.
    ASSERT_EQ(doubleClicks.size(), 3);
    EXPECT_EQ(doubleClicks[0], QVariantList({ -1, 0 }));
    EXPECT_EQ(doubleClicks[1], QVariantList({ 1, 2 }));
    EXPECT_EQ(doubleClicks[2], QVariantList({ -1, -1 }));
    ASSERT_FALSE(clicks.isEmpty());
    // Only the first two arguments of the first CellClick are checked: the row and column of the
    // cell that was double-clicked.
    EXPECT_EQ(clicks[0].mid(0, 2), QVariantList({ 1, 2 }));
}

TEST_F(customListBoxTest, ARefreshDropsTheSelectionAndShowingAppendedRowsKeepsIt)
{
    fill({ { "1", "Log", "a" }, { "2", "Log", "b" } });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(0, 0));
    ASSERT_EQ(selectedRows(), QList<int>({ 0 }));

    // Showing only the appended row keeps the selection on view row 0.
    list.appendRow("3");
    list.refreshAppendedRows();
    EXPECT_EQ(column(0), QStringList({ "1", "2", "3" }));
    EXPECT_EQ(selectedRows(), QList<int>({ 0 }));

    // A full rebuild empties the selection, yet getLastClickedRow still reports 0.
    list.refreshContents();
    EXPECT_TRUE(selectedRows().isEmpty());
    // The last clicked cell outlives the rebuild.
    EXPECT_EQ(list.getLastClickedRow(), 0);
}

TEST_F(customListBoxTest, ShowingAppendedRowsFollowsTheFilterAndRebuildsWhenItChanged)
{
    fill({ { "1", "Log", "keep" }, { "2", "Log", "drop" } });
    // Set without a refresh, so at this point the display still shows both rows.
    list.filter = "keep";
    // The new filter is not applied to what is displayed until a refresh; this one rebuilds.
    list.appendRow("3");
    // refreshAppendedRows finds the filter changed and rebuilds. That removes "drop" and hides the
    // new row 3, whose message is empty.
    list.refreshAppendedRows();
    EXPECT_EQ(column(0), QStringList({ "1" }));
    // Row 4 matches through its message and is shown. Row 5 has an empty message and stays hidden.
    list.contents[list.appendRow("4")][2] = "keep too";
    list.appendRow("5");
    list.refreshAppendedRows();
    EXPECT_EQ(column(0), QStringList({ "1", "4" }));
}

TEST_F(customListBoxTest, AHeadingClickSortsTheTimeColumnAsNumbersAndTheSelectionFollows)
{
    // Turning sorting on must not have sorted the store's order.
    fill({ { "10", "Log", "b" }, { "9", "Error", "A" }, { "100", "Debug", "c" } });
    // Fill kept store order, which shows sorting was off. As text, "100" would sort before "9", so
    // the result after the heading click shows a numeric sort.
    EXPECT_EQ(column(0), QStringList({ "10", "9", "100" }));
    // Selects the row showing "9" so the test can check that the selection moves with it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));

    clickHeading(0);
    EXPECT_EQ(column(0), QStringList({ "9", "10", "100" }));
    // After sorting, the selected view row still holds "9", now at the top.
    EXPECT_EQ(list.Cell(selectedRows().value(0), 0), "9");
    clickHeading(0);
    EXPECT_EQ(column(0), QStringList({ "100", "10", "9" }));
    // A newly clicked heading sorts ascending, with "A" before "b" because case is ignored.
    clickHeading(2);
    EXPECT_EQ(column(2), QStringList({ "A", "b", "c" }));

    // A row shown while sorted goes to its place; a rebuild keeps the sort.
    list.contents[list.appendRow("11")][2] = "B";
    // Row 11's "B" ties with "b" when case is ignored, and lands after it because "b" is stored
    // earlier.
    list.refreshAppendedRows();
    EXPECT_EQ(column(2), QStringList({ "A", "b", "B", "c" }));
    // This click goes back to the time column in ascending order. The rebuild keeps that sort and
    // places row 11 between 10 and 100.
    clickHeading(0);
    list.refreshContents();
    EXPECT_EQ(column(0), QStringList({ "9", "10", "11", "100" }));
}

// The list keeps the places of the rows it has shown under a sort. Whatever the store, the filter
// and the new rows do next, it shows what a sort of the filtered store shows.
TEST_F(customListBoxTest, UnderASortEveryFilterAndEveryBatchOfNewRowsShowsTheRowsInOrder)
{
    fill({ { "1", "Log", "beta keep" },
           { "2", "Log", "Alpha" },
           { "3", "Log", "10" },
           { "4", "Log", "alpha" },
           { "5", "Log", "9 keep" },
           { "6", "Log", "gamma" } });
    // Each appended row's time is the store size before the append plus one, which is its 1-based
    // store position. Only the new rows are then shown.
    const auto append = [this](const QStringList &messages) {
        for (const QString &message : messages)
            list.contents[list.appendRow(QString::number(list.contents.size() + 1))][2] = message;
        list.refreshAppendedRows();
    };
    struct Step
    {
        const char *name;
        std::function<void()> act;
    };
    // The steps build on each other: the sort, filter and store left by one step are where the
    // next begins. The batches mix rows that pass the filter with rows that don't, numbers with
    // texts, and a non-ASCII word in upper and lower case.
    const Step steps[] = {
        { "sorted by the messages", [this] { clickHeading(2); } },
        { "narrowed", [this] { list.filter = "KEEP"; list.refreshContents(); } },
        { "new rows, some of them shown",
          [&] { append({ "ALPHA keep", "delta", "0.5 keep", "\u00c4rger keep", "\u00e4rger" }); } },
        { "widened again", [this] { list.filter.clear(); list.refreshContents(); } },
        { "a batch with keys already there", [&] { append({ "gamma", "Beta keep", "10" }); } },
        { "a stored row given another message",
          [this] { list.contents[1][2] = "zeta"; list.refreshContents(); } },
        { "a stored row removed", [this] { list.deleteRow(0); list.refreshContents(); } },
        { "the other way round", [this] { clickHeading(2); } },
        { "narrowed the other way round", [this] { list.filter = "a"; list.refreshContents(); } },
        { "a batch the other way round", [&] { append({ "omega", "Alpha", "7a" }); } },
        { "sorted by the times",
          [this] { list.filter.clear(); list.refreshContents(); clickHeading(0); } },
        { "the store emptied and filled again",
          [&] { list.clearContents(); append({ "b", "a", "c" }); list.refreshContents(); } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // The joined strings compare as std::string, so a failure prints both orders in full.
        EXPECT_EQ(column(0).join(' ').toStdString(), plainlySorted().join(' ').toStdString());
    }
}

// Cells of every kind sort as a plain sort of them does, both ways: texts that agree for many
// characters, texts that begin others, texts equal but for letter case or equal outright, and
// numbers in every form, equal ones among them.
TEST_F(customListBoxTest, AHeadingSortsCellsOfEveryKindAsAPlainSortDoes)
{
    // This text holds a NUL in the middle, so it must be ordered as a whole QString next to "ab"
    // and the other "ab…" texts.
    const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("c");
    const QStringList cells = { "abcdefghijklm",
                                "Sent: command::play10",
                                "",
                                "abcdefg",
                                "0.1",
                                "ABCDEFGHIJKLM",
                                "12.50",
                                "sent: command::play1",
                                "ab",
                                withNul,
                                "abcdef",
                                "-0",
                                "abcdeg",
                                "007",
                                "Ab",
                                "Sent: command::play2",
                                " 7",
                                "nan",
                                "abcdefghijkln",
                                "12.5",
                                "1e3",
                                "0",
                                "0.1000000000000000055511151231257827",
                                "Sent: command::play1",
                                "\u00c4rger",
                                "a",
                                "-12.25",
                                "1.",
                                ".5",
                                "+3",
                                "inf",
                                "-inf",
                                "99999999999999999999999999",
                                "abcdefghijklm",
                                "\u00e4rger",
                                "arger",
                                "z",
                                "0.30000000000000004",
                                "0.3",
                                " ",
                                "1e400" };
    QList<QStringList> rows;
    for (const QString &cell : cells)
        rows.append({ QStringLiteral("r%1").arg(rows.size()), QStringLiteral("Log"), cell });
    fill(rows);
    // The first click on heading 2 sorts ascending and the second reverses it.
    for (const char *order : { "ascending", "descending" }) {
        SCOPED_TRACE(order);
        clickHeading(2);
        EXPECT_EQ(column(0).join(' ').toStdString(), plainlySorted().join(' ').toStdString());
    }
}

TEST_F(customListBoxTest, ChangeIsRaisedForEverySelectionChange)
{
    fill({ { "1", "Log", "a" }, { "2", "Log", "b" } });
    // Change is expected once for each selection change: the click and the Shift-click make two.
    QSignalSpy changes(&list, &customListBox::Change);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(0, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(1, 1));
    EXPECT_EQ(selectedRows(), QList<int>({ 0, 1 }));
    // list.selectedRows() returns the stored cells of the selected rows. The fixture helper of the
    // same name returns view row numbers instead.
    EXPECT_EQ(list.selectedRows(),
              QList<QStringList>({ { "1", "Log", "a" }, { "2", "Log", "b" } }));
    EXPECT_EQ(changes.size(), 2);
}

} // namespace
