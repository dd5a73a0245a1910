/*
 * Checks TimelineSelection against a section table. Rows are added in the order given and never
 * twice, and each row keeps the start, end and layer its section had when added. After deletions
 * or a reread table, follow moves each row to its section's new index or drops it. Group start and
 * end times are read from the table and written to every selected section, which returns the
 * written IDs as a comma-terminated list. The last test has clampBand and sectionsInBand choose
 * sections from a dragged rectangle through a default TimelineGeometry.
 */
#include "editing/TimelineSelection.h"

#include "editing/TimelineGeometry.h"
#include "model/classDemo.h"
#include "model/classSections.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// Walks rows 0 to count() - 1 through sectionAt, so the list shows the selection's row order,
// which the tests compare with literal lists.
QList<int> selectedSections(const TimelineSelection &selection)
{
    QList<int> sections;
    for (int row = 0; row < selection.count(); ++row)
        sections.append(selection.sectionAt(row));
    return sections;
}

class TimelineSelectionTest : public testing::Test
{
protected:
    TimelineSelectionTest()
    {
        sections.lastsectionID = 0; // IDs equal to the section indexes
        // Section i gets layer i % 3, start i and end i + 1.5; section 9, for example, runs from
        // 9.0 to 10.5 on layer 0, as row 1 is checked below.
        for (int i = 0; i < 10; ++i)
            sections.Create(classSections::ColorFader, i % 3, float(i), float(i) + 1.5f);
    }

    classSections sections;
    TimelineSelection selection;
};

TEST_F(TimelineSelectionTest, AddingKeepsOrderAndNeverHoldsASectionTwice)
{
    EXPECT_TRUE(selection.add(4, sections));
    EXPECT_TRUE(selection.add(9, sections));
    EXPECT_TRUE(selection.add(2, sections));
    EXPECT_FALSE(selection.add(9, sections));
    EXPECT_FALSE(selection.add(4, sections));
    EXPECT_EQ(selectedSections(selection), (QList<int> { 4, 9, 2 }));

    // Row 1 holds section 9 because 4, 9 and 2 were added in that order; the new start, end and
    // layer are expected at zero while nothing has moved the row.
    const SelectionRow &row = selection.row(1);
    EXPECT_EQ(row.section, 9);
    EXPECT_EQ(row.start, 9.0f);
    EXPECT_EQ(row.end, 10.5f);
    EXPECT_EQ(row.layer, 0.0f);
    EXPECT_EQ(row.newStart, 0.0f);
    EXPECT_EQ(row.newEnd, 0.0f);
    EXPECT_EQ(row.newLayer, 0.0f);

    // Removing a row closes the gap: section 2 moves from row 2 to row 1, which the start of 2.0
    // on row 1 shows.
    selection.remove(9);
    EXPECT_EQ(selectedSections(selection), (QList<int> { 4, 2 }));
    EXPECT_EQ(selection.row(1).start, 2.0f);
    EXPECT_FALSE(selection.contains(9));
    selection.remove(7); // not selected: nothing happens
    EXPECT_EQ(selection.count(), 2);
    EXPECT_TRUE(selection.add(9, sections)); // selectable again once removed
    // A re-added section goes after the rows already there, not back to its old place.
    EXPECT_EQ(selectedSections(selection), (QList<int> { 4, 2, 9 }));

    // After clear the count is zero and a section of the old selection can be added again.
    selection.clear();
    EXPECT_EQ(selection.count(), 0);
    EXPECT_FALSE(selection.contains(4));
    EXPECT_TRUE(selection.add(4, sections));
}

TEST_F(TimelineSelectionTest, RowOutsideTheSelectionNamesNoSection)
{
    // sectionAt gives -1 for every row outside 0 to count() - 1, whether the selection is empty,
    // the row is past the end or it is negative.
    EXPECT_EQ(selection.sectionAt(0), -1);
    EXPECT_EQ(selection.sectionAt(5), -1);
    selection.add(3, sections);
    EXPECT_EQ(selection.sectionAt(0), 3);
    EXPECT_EQ(selection.sectionAt(1), -1);
    EXPECT_EQ(selection.sectionAt(-1), -1);
}

TEST_F(TimelineSelectionTest, RowsOutsideTheTableAreNeverSelected)
{
    // The fixture table holds indexes 0 to 9, so every one of these is refused, the int extremes
    // included, and none leaves a row behind.
    for (const int row : { -1, 10, 1000, INT_MIN, INT_MAX }) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(selection.add(row, sections));
    }
    EXPECT_EQ(selection.count(), 0);
}

// Whatever deleted sections or read the table anew, each row follows its section to its new
// index, or goes with it; the order of the rows stays.
TEST(TimelineSelectionFollow, EachRowFollowsItsSectionOrGoesWithIt)
{
    // Deletions run one after the other, so each index refers to the table as the previous
    // deletion left it: for { 3, 0 }, deleting 3 moves 4 to 3 and 9 to 8, then deleting 0 moves
    // them to 2 and 7 and moves 2 to 1, giving { 2, 7, 1 }.
    struct Case
    {
        const char *name;
        QList<int> deleted; // rows deleted one after the other
        bool readAnew; // the table then replaced by one of other sections
        QList<int> after;
    };
    const Case cases[] = {
        { "nothing changed", {}, false, { 4, 9, 2 } },
        { "a section before all of them deleted", { 0 }, false, { 3, 8, 1 } },
        { "a selected section deleted", { 9 }, false, { 4, 2 } },
        { "two deleted between them", { 3, 0 }, false, { 2, 7, 1 } },
        { "two selected sections deleted", { 2, 3 }, false, { 7 } },
        { "the table read anew", {}, true, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        classDemo demo;
        for (int i = 0; i < 10; ++i)
            demo.sections->Create(classSections::Sound, 0, float(i), float(i) + 1.0f);
        TimelineSelection selection;
        for (int section : { 4, 9, 2 })
            selection.add(section, *demo.sections);
        for (int row : c.deleted)
            demo.DeleteSection(row);
        if (c.readAnew) {
            demo.CleanProject();
            for (int i = 0; i < 10; ++i)
                demo.sections->Create(classSections::Sound, 0, 0.0f, 1.0f);
            // The ten new sections all get ID 1000, and for this case the test expects no row to
            // remain.
            demo.sections->IDs = QList<int>(10, 1000);
        }
        selection.follow(*demo.sections);
        EXPECT_EQ(selectedSections(selection), c.after);
        // contains must agree with the expected rows for each index of the changed table, not only
        // for the selected ones.
        for (int section = 0; section < demo.sections->Count(); ++section)
            EXPECT_EQ(selection.contains(section), c.after.contains(section)) << section;
    }
}

TEST_F(TimelineSelectionTest, SectionIdListInRowOrder)
{
    // An empty selection gives an empty list.
    EXPECT_EQ(selection.idList(sections), QString());
    // Each ID is written in row order and followed by a comma, a negative one as it is, so
    // sections 3 and 7 with IDs 12 and -1 give "12,-1,".
    sections.IDs[3] = 12;
    sections.IDs[7] = -1;
    selection.add(3, sections);
    selection.add(7, sections);
    EXPECT_EQ(selection.idList(sections), QStringLiteral("12,-1,"));
}

TEST_F(TimelineSelectionTest, GroupTimesAreSetAndReadFromTheTable)
{
    selection.add(5, sections);
    selection.add(1, sections);
    selection.add(8, sections);
    // The group start is the earliest start of its sections, 1.0 from section 1, and the end is
    // the latest end, 8 + 1.5 = 9.5 from section 8.
    EXPECT_EQ(selection.startTime(sections), 1.0f);
    EXPECT_EQ(selection.endTime(sections), 9.5f);

    // setStartTime writes 2.5 into every selected section and returns their IDs in row order, here
    // "5,1,8," since the fixture's IDs equal the indexes; section 2, not selected, keeps 2.0.
    EXPECT_EQ(selection.setStartTime(sections, 2.5f), QStringLiteral("5,1,8,"));
    for (int s : { 5, 1, 8 })
        EXPECT_EQ(sections.GetStartTime(s), 2.5f);
    EXPECT_EQ(sections.GetStartTime(2), 2.0f);
    // The rows keep the place where the sections were selected.
    EXPECT_EQ(selection.row(0).start, 5.0f);
    // startTime reads the table, not the rows, so it already reports the new start.
    EXPECT_EQ(selection.startTime(sections), 2.5f);

    // An end of 0.5 is written though it lies before the start of 2.5; nothing here orders the
    // two.
    EXPECT_EQ(selection.setEndTime(sections, 0.5f), QStringLiteral("5,1,8,"));
    EXPECT_EQ(selection.endTime(sections), 0.5f);

    // refresh copies the table's current times into the given row, so row 0 now shows 2.5 and 0.5.
    selection.refresh(0, sections);
    EXPECT_EQ(selection.row(0).start, 2.5f);
    EXPECT_EQ(selection.row(0).end, 0.5f);

    // setStartTime is callable on a const selection, and with no rows it writes nothing and
    // returns an empty list.
    const TimelineSelection none;
    EXPECT_EQ(none.setStartTime(sections, 3.0f), QString());
}

// The bounds of a selection are, after every step, those of its sections in the table.
TEST_F(TimelineSelectionTest, KeptBoundsAreTheBoundsOfTheTable)
{
    // Section 7 now starts first at -3.0 and section 2 ends last at 40.0, so adding them moves the
    // bounds; kept and the fixture's selection take each step in turn and must report the same
    // bounds after every step.
    sections.SetStartTime(7, -3.0f);
    sections.SetEndTime(2, 40.0f);
    TimelineSelection kept;
    struct Step
    {
        const char *name;
        std::function<void(TimelineSelection &)> apply;
    };
    const Step steps[] = {
        { "a first row", [&](TimelineSelection &s) { s.add(5, sections); } },
        { "a later end", [&](TimelineSelection &s) { s.add(2, sections); } },
        { "an earlier start", [&](TimelineSelection &s) { s.add(7, sections); } },
        { "one inside", [&](TimelineSelection &s) { s.add(4, sections); } },
        { "the earliest removed", [&](TimelineSelection &s) { s.remove(7); } },
        { "the group's start set", [&](TimelineSelection &s) { s.setStartTime(sections, 9.0f); } },
        { "its end set", [&](TimelineSelection &s) { s.setEndTime(sections, 1.0f); } },
        { "cleared", [&](TimelineSelection &s) { s.clear(); } },
        { "one after clearing", [&](TimelineSelection &s) { s.add(3, sections); } },
        { "another", [&](TimelineSelection &s) { s.add(8, sections); } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(kept);
        step.apply(selection);
        EXPECT_EQ(kept.startTime(sections), selection.startTime(sections));
        EXPECT_EQ(kept.endTime(sections), selection.endTime(sections));
    }
    // After clearing, only sections 3 (3.0 to 4.5) and 8 (8.0 to 9.5) are left, giving 3.0 and
    // 9.5.
    EXPECT_EQ(kept.startTime(sections), 3.0f);
    EXPECT_EQ(kept.endTime(sections), 9.5f);

    // The row of a deleted section goes when the selection follows the table, and its times
    // with it.
    sections.IDs.removeAt(8);
    // Removing the ID and the script row takes section 8 out of the table; after follow only
    // section 3 remains, so the end falls back to its 4.5.
    sections.script.removeRow(8);
    kept.follow(sections);
    EXPECT_EQ(kept.startTime(sections), 3.0f);
    EXPECT_EQ(kept.endTime(sections), 4.5f);
}

TEST(TimelineRubberBand, SelectsWhatTheBandTouches)
{
    classSections sections;
    // The x ranges in these comments fit 16 plus 25 per second: the section from 1.0 to 3.0 spans
    // 41 to 91.
    sections.Create(classSections::ColorFader, 0, 1.0f, 3.0f); // 0: x 41..91
    sections.Create(classSections::ColorFader, 1, 2.0f, 4.0f); // 1: x 66..116
    sections.Create(classSections::ColorFader, 2, 0.0f, 10.0f); // 2: covers every band below
    sections.Create(classSections::ColorFader, 0, 5.0f, 6.0f); // 3: x 141..166
    const TimelineGeometry geometry;

    struct Case
    {
        const char *what;
        double x1, y1, x2, y2;
        QList<int> selected;
    };
    // Touching edges count, as in the first case where 41 and 66 meet the starts of sections 0 and
    // 1; a band dragged backwards picks the same sections, and the result comes in section index
    // order.
    const Case cases[] = {
        { "starts inside, start on the later edge", 41, 17, 66, 47, { 0, 1 } },
        { "the same band dragged the other way", 66, 47, 41, 17, { 0, 1 } },
        { "end on the earlier edge", 91, 17, 116, 20, { 0 } },
        { "covering the whole band", 100, 50, 110, 60, { 2 } },
        { "corner in the ruler and layer column", 0, 0, 41, 20, { 0 } },
        { "the same with the corner at 16", 16, 16, 41, 20, { 0 } },
        { "layer just outside", 41, 17, 66, 31, { 0 } },
        { "every layer, in index order", 600, 60, 20, 20, { 0, 1, 2, 3 } },
        { "nothing there", 200, 17, 300, 31, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Corners left of or above 16 are raised to 16 before the hit test, which is why the band
        // from 0,0 picks the same section as the one from 16,16.
        const auto band = TimelineSelection::clampBand(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(TimelineSelection::sectionsInBand(geometry, sections, band), c.selected);
    }
    // clampBand raises only the coordinates below 16 and keeps the corners in the order given: y1
    // stays 40 and y2 becomes 16, not swapped.
    const auto band = TimelineSelection::clampBand(3, 40, 30, -5);
    EXPECT_EQ(band.x1, 16.0);
    EXPECT_EQ(band.y1, 40.0);
    EXPECT_EQ(band.x2, 30.0);
    EXPECT_EQ(band.y2, 16.0);
}

} // namespace
