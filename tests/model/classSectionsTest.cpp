/*
 * Exercises classSections, a table whose script rows hold each section's numeric columns (type,
 * start, end, layer, parameter, blending and string counts, then a hidden flag), while the
 * parallel parameters, blendings and strings arrays hold the slots and IDs holds one ID per row.
 * Create appends a row and widens every slot array to the widest type added so far, so all rows
 * share the same columns. Slots are numbered from one, and any row or slot outside the arrays
 * throws std::out_of_range. Tables as read from files, with seven numeric columns or too few slot
 * cells, are widened on demand.
 */
#include "model/classSections.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// Gathers every column of one script row, so a whole row compares against an expected list in one
// check.
QList<float> numericRow(const classSections &s, int row)
{
    QList<float> values;
    for (int c = 0; c <= s.script.ubound2(); ++c)
        values.append(s.script.at(row, c));
    return values;
}

TEST(classSections, NewTableIsEmpty)
{
    classSections s;
    EXPECT_EQ(s.Count(), 0);
    // GetSections is the last row index, one less than Count, so an empty table gives -1.
    EXPECT_EQ(s.GetSections(), -1);
    EXPECT_EQ(s.lastsectionID, -1);
    EXPECT_EQ(s.script.ubound1(), -1);
    EXPECT_EQ(s.script.ubound2(), -1);
    EXPECT_TRUE(s.GetVisibility(0)); // no hidden column yet
    // Reads and writes by row throw rather than index the empty arrays.
    EXPECT_THROW(s.GetType(0), std::out_of_range);
    EXPECT_THROW(s.GetID(0), std::out_of_range);
    EXPECT_THROW(s.SetStartTime(0, 1.0f), std::out_of_range);
}

TEST(classSections, CreateSizesRowsForEveryType)
{
    // Expected slot counts per type; types 7 and -1 have none, yet their row still gets all eight
    // numeric columns.
    const struct Case
    {
        int type;
        int parameters, blendings, strings;
    } cases[] = {
        {0, 8, 2, 0},
        {1, 0, 0, 1},
        {2, 0, 0, 1},
        {3, 1, 0, 1},
        {4, 3, 2, 2},
        {5, 0, 2, 3},
        {6, 4, 2, 3},
        {7, 0, 0, 0},
        {-1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        classSections s;
        const int row = s.Create(c.type, 3, 1.5f, 4.0f);
        EXPECT_EQ(row, 0);
        // The row is type, start, end, layer, the three slot counts and a 0 hidden flag, so
        // Create(type, 3, 1.5, 4.0) takes the layer before the two times.
        EXPECT_EQ(numericRow(s, 0),
                  QList<float>({float(c.type), 1.5f, 4.0f, 3.0f, float(c.parameters),
                                float(c.blendings), float(c.strings), 0.0f}));
        // Each slot array's last column index equals the type's slot count, since slot n sits in
        // column n-1: type 0, with 8 parameters, reaches index 8.
        EXPECT_EQ(s.parameters.ubound2(), std::max(c.parameters, -1));
        EXPECT_EQ(s.blendings.ubound2(), std::max(c.blendings, -1));
        EXPECT_EQ(s.strings.ubound2(), std::max(c.strings, -1));
        EXPECT_EQ(s.GetParametersCount(c.type), c.parameters);
        EXPECT_EQ(s.GetBlendingsCount(c.type), c.blendings);
        EXPECT_EQ(s.GetStringsCount(c.type), c.strings);
        EXPECT_EQ(s.parameters.rows(), 1);
        EXPECT_EQ(s.blendings.rows(), 1);
        EXPECT_EQ(s.strings.rows(), 1);
        // The first ID is the starting lastsectionID of -1.
        EXPECT_EQ(s.IDs, QList<int>({-1}));
    }
}

TEST(classSections, CreateWidensSlotArraysAndNumbersIDs)
{
    classSections s;
    EXPECT_EQ(s.Create(0, 2, 1.5f, 4.0f), 0);
    EXPECT_EQ(s.GetID(0), -1);
    // Create gives the new row lastsectionID's current value and then raises it by one.
    EXPECT_EQ(s.lastsectionID, 0);
    EXPECT_EQ(s.parameters.ubound2(), 8);
    EXPECT_EQ(s.blendings.ubound2(), 2);
    EXPECT_EQ(s.strings.ubound2(), 0);

    EXPECT_EQ(s.Create(1, 0, 5.0f, 6.0f), 1);
    EXPECT_EQ(s.GetID(1), 0);
    EXPECT_EQ(s.parameters.ubound2(), 8);
    EXPECT_EQ(s.blendings.ubound2(), 2);
    // Adding a sound row widens strings to one slot for every row, and the fader row's new cell
    // reads as an empty string.
    EXPECT_EQ(s.strings.ubound2(), 1);
    EXPECT_EQ(s.strings.at(0, 1), QString());

    // The cell exists on the sound row even though sounds have no parameters.
    EXPECT_EQ(s.GetParameter(1, 1), 0.0f);
    // Slot 10 needs column 9, past the widest type's index 8; slot 0 lies below the first slot.
    EXPECT_THROW(s.GetParameter(1, 10), std::out_of_range);
    EXPECT_THROW(s.GetParameter(1, 0), std::out_of_range);
    // Only rows 0 and 1 exist at this point.
    EXPECT_THROW(s.SetBlending(2, 1, 0), std::out_of_range);
    EXPECT_THROW(s.SetString(-1, 1, "x"), std::out_of_range);

    for (int i = 0; i < 5; ++i)
        s.Create(4, 1, 0.0f, 1.0f);
    // Five more rows take IDs 1 through 5 and leave lastsectionID at 6.
    EXPECT_EQ(s.IDs, QList<int>({-1, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s.lastsectionID, 6);
    EXPECT_EQ(s.Count(), 7);
    EXPECT_EQ(s.GetSections(), 6);
}

TEST(classSections, SlotsReadAndWriteByOneBasedNumber)
{
    classSections s;
    // Type 4 has three parameter, two blending and two string slots.
    const int row = s.Create(4, 0, 0.0f, 1.0f);
    s.SetParameter(row, 3, 75.0f);
    s.SetBlending(row, 2, 7);
    s.SetString(row, 2, "paths/fly.pth");
    s.SetStartTime(row, 2.25f);
    s.SetEndTime(row, 9.5f);
    s.SetLayer(row, 12);
    // Slot n is column n-1 of its array, and the layer is kept as a float in script column 3.
    EXPECT_EQ(s.parameters.at(row, 2), 75.0f);
    EXPECT_EQ(s.GetParameter(row, 3), 75.0f);
    EXPECT_EQ(s.blendings.at(row, 1), 7);
    EXPECT_EQ(s.GetBlending(row, 2), 7);
    EXPECT_EQ(s.strings.at(row, 1), "paths/fly.pth");
    EXPECT_EQ(s.GetString(row, 2), "paths/fly.pth");
    EXPECT_EQ(s.GetStartTime(row), 2.25f);
    EXPECT_EQ(s.GetEndTime(row), 9.5f);
    EXPECT_EQ(s.GetLayer(row), 12);
    EXPECT_EQ(s.script.at(row, 3), 12.0f);
}

TEST(classSections, VisibilityAndTheOldSevenColumnTable)
{
    classSections s;
    // redim takes the last indices, so (2, 6) gives three rows of seven columns and no hidden
    // column.
    s.script.redim(2, 6); // three rows read from an older project file
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(s.GetVisibility(r));

    // Hiding a row first adds column 7 to every row, then writes 1 on that row; the others read 0
    // and stay visible.
    s.SetVisibility(1, false);
    EXPECT_EQ(s.script.ubound2(), 7);
    EXPECT_TRUE(s.GetVisibility(0));
    EXPECT_FALSE(s.GetVisibility(1));
    EXPECT_TRUE(s.GetVisibility(2));
    EXPECT_EQ(s.script.at(1, 7), 1.0f);

    s.script.at(2, 7) = 0.25f; // anything but 0 counts as hidden
    EXPECT_FALSE(s.GetVisibility(2));
    s.SetVisibility(1, true);
    EXPECT_TRUE(s.GetVisibility(1));

    // A bad row still widens the table before it fails.
    classSections old;
    old.script.redim(0, 6);
    EXPECT_THROW(old.SetVisibility(5, false), std::out_of_range);
    EXPECT_EQ(old.script.ubound2(), 7);
}

TEST(classSections, CreateOnASevenColumnTableAddsTheHiddenColumn)
{
    classSections s;
    // A one-row table as an older file leaves it: seven columns, a type-2 row with ID 1 and small
    // slot arrays.
    s.script.redim(0, 6);
    s.script.at(0, 0) = 2.0f;
    s.IDs = {1};
    s.parameters.redim(0, -1);
    s.blendings.redim(0, -1);
    s.strings.redim(0, 0);
    // The new row is index 1; the table gains column 7, where the old row gets 0 (visible) and
    // keeps its type.
    EXPECT_EQ(s.Create(1, 0, 0.0f, 1.0f), 1);
    EXPECT_EQ(s.script.ubound2(), 7);
    EXPECT_EQ(s.script.at(0, 7), 0.0f);
    EXPECT_EQ(s.script.at(0, 0), 2.0f);
}

// A table read from a file may be narrower than its rows' types need: one numeric column and
// one cell of each kind here. Widening keeps those cells and adds the rest as a new section has.
TEST(classSections, WideningGivesEveryRowTheCellsOfItsType)
{
    // Each type in turn, including 7 and -1, which have no slots.
    for (const int type : { 0, 1, 2, 3, 4, 5, 6, 7, -1 }) {
        SCOPED_TRACE(type);
        classSections s;
        s.IDs = { 1 };
        s.script.redim(0, 0);
        s.script.at(0, 0) = float(type);
        s.parameters.redim(0, 0);
        s.parameters.at(0, 0) = 0.25f;
        s.blendings.redim(0, 0);
        s.blendings.at(0, 0) = 3;
        s.strings.redim(0, 0);
        s.strings.at(0, 0) = QStringLiteral("kept");
        // widenToTypes pads each array to what a fresh row of that type has, never below one
        // column, so the cells already in column 0 stay.
        s.widenToTypes();

        classSections fresh;
        fresh.Create(type, 0, 0.0f, 0.0f);
        EXPECT_EQ(s.script.ubound2(), classSections::ColStringCount);
        EXPECT_TRUE(s.GetVisibility(0));
        EXPECT_EQ(s.parameters.ubound2(), std::max(fresh.parameters.ubound2(), 0));
        EXPECT_EQ(s.blendings.ubound2(), std::max(fresh.blendings.ubound2(), 0));
        EXPECT_EQ(s.strings.ubound2(), std::max(fresh.strings.ubound2(), 0));
        EXPECT_EQ(s.parameters.at(0, 0), 0.25f);
        EXPECT_EQ(s.blendings.at(0, 0), 3);
        EXPECT_EQ(s.strings.at(0, 0), QStringLiteral("kept"));
        // Slot 1 is the kept cell; slots from 2 up to the type's count are new and read as zero or
        // empty.
        for (int slot = 2; slot <= s.GetParametersCount(type); ++slot)
            EXPECT_EQ(s.GetParameter(0, slot), 0.0f);
        for (int slot = 2; slot <= s.GetBlendingsCount(type); ++slot)
            EXPECT_EQ(s.GetBlending(0, slot), 0);
        for (int slot = 2; slot <= s.GetStringsCount(type); ++slot)
            EXPECT_EQ(s.GetString(0, slot), QString());
    }

    // A table that Create built has every cell already, and an empty one needs none.
    classSections built;
    for (int type = 0; type <= 6; ++type)
        built.Create(type, type, 0.0f, 1.0f);
    // A copy taken first, so operator== can show that widenToTypes left the table unchanged.
    const classSections before = built;
    built.widenToTypes();
    EXPECT_EQ(built, before);
    classSections empty;
    empty.widenToTypes();
    EXPECT_EQ(empty, classSections());
}

// lastsectionID can be near the limit after a file or a paste; new IDs still differ.
TEST(classSections, NewIDsStopAtTheLargestIntAndStayUnique)
{
    classSections s;
    s.lastsectionID = std::numeric_limits<int>::max() - 1;
    s.Create(1, 0, 0.0f, 1.0f);
    EXPECT_EQ(s.IDs, QList<int>({ std::numeric_limits<int>::max() - 1 }));
    // The counter rises to the largest int and no further.
    EXPECT_EQ(s.lastsectionID, std::numeric_limits<int>::max());
    s.IDs[0] = 1; // a low ID in use is passed over
    // With the counter at the largest int, each new row gets the lowest nonnegative ID not in use:
    // 0, then 2 past the taken 1, then 3.
    for (int i = 0; i < 3; ++i)
        s.Create(1, 0, 0.0f, 1.0f);
    EXPECT_EQ(s.IDs, QList<int>({ 1, 0, 2, 3 }));
    EXPECT_EQ(s.lastsectionID, std::numeric_limits<int>::max());
}

TEST(classSections, NamesByType)
{
    classSections s;
    // Type 5 is named Custom unless its first string slot holds text, which then becomes the name;
    // types 6 and 9 get Unknown.
    const struct Case
    {
        int type;
        QString element;
        const char *name;
    } cases[] = {
        {0, {}, "efxColorFader"},
        {1, {}, "genSound"},
        {2, {}, "background"},
        {3, {}, "camera"},
        {4, {}, "3Dimage"},
        {5, {}, "Custom"},
        {5, "fx", "fx"},
        {6, {}, "Unknown"},
        {9, {}, "Unknown"},
    };
    for (const Case &c : cases) {
        // All cases share one table, so row is each case's index, passed to GetName as a float.
        const int row = s.Create(c.type, 0, 0.0f, 1.0f);
        if (!c.element.isEmpty())
            s.SetString(row, 1, c.element);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.GetName(float(row)), QString::fromLatin1(c.name));
    }
}

TEST(classSections, CopyContentsWithinOneType)
{
    // ScriptedDialogs records messages and beeps, so the check can show that a copy within one
    // type raises none.
    ScriptedDialogs dialogs;
    classSections s;
    const int from = s.Create(5, 0, 0.0f, 1.0f);
    const int to = s.Create(5, 4, 2.0f, 3.0f);
    s.SetBlending(from, 1, 6);
    s.SetBlending(from, 2, 7);
    s.SetString(from, 1, "fx");
    s.SetString(from, 2, "body");
    s.SetString(from, 3, "third");
    s.parameters.redim(s.parameters.ubound1(), 0);
    s.parameters.at(from, 0) = 5.0f; // not a slot of a custom section: stays behind
    s.SetVisibility(from, false);

    // The copy moves the type's blending and string slots only; the target keeps its own
    // visibility, times, layer and ID.
    s.CopyContents(from, to);
    EXPECT_EQ(s.GetBlending(to, 1), 6);
    EXPECT_EQ(s.GetBlending(to, 2), 7);
    EXPECT_EQ(s.GetString(to, 1), "fx");
    EXPECT_EQ(s.GetString(to, 2), "body");
    EXPECT_EQ(s.GetString(to, 3), "third");
    EXPECT_EQ(s.parameters.at(to, 0), 0.0f);
    EXPECT_TRUE(s.GetVisibility(to));
    EXPECT_EQ(s.GetStartTime(to), 2.0f);
    EXPECT_EQ(s.GetLayer(to), 4);
    EXPECT_EQ(s.GetID(to), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    const classSections before = s;
    // Copying a row onto itself leaves the table equal to before.
    s.CopyContents(to, to);
    EXPECT_EQ(s, before);
}

TEST(classSections, CopyContentsBetweenTypesReportsAndChangesNothing)
{
    ScriptedDialogs dialogs;
    classSections s;
    const int image = s.Create(4, 0, 0.0f, 1.0f);
    const int fader = s.Create(0, 0, 0.0f, 1.0f);
    s.SetParameter(image, 1, 3.0f);
    s.SetString(image, 1, "a.png");
    const classSections before = s;

    // Image and fader differ in type, so the copy writes nothing, shows one message and beeps.
    s.CopyContents(image, fader);
    EXPECT_EQ(s, before);
    EXPECT_EQ(dialogs.messages,
              QStringList({"Cannot copy section contents\n\n"
                           "Original section type is different of destination section type"}));
    EXPECT_GE(dialogs.beeps, 1);
}

TEST(classSections, OutOfRangeRowsNeverTouchMemory)
{
    classSections s;
    s.Create(0, 0, 0.0f, 1.0f);
    // Row 1 is one past the only row, and INT_MIN is the most negative row there is.
    for (int row : {-1, 1, 1000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(row);
        EXPECT_THROW(s.GetParameter(row, 1), std::out_of_range);
        EXPECT_THROW(s.SetParameter(row, 1, 0.0f), std::out_of_range);
        EXPECT_THROW(s.GetLayer(row), std::out_of_range);
        EXPECT_THROW(s.GetName(float(row)), std::out_of_range);
        // CopyContents checks the destination row as well, even when the source row exists.
        EXPECT_THROW(s.CopyContents(0, row), std::out_of_range);
    }
    // Type 0's widest slot index is 8, so slot 10 lies past it, and slot 0 and below come before
    // slot 1.
    for (int slot : {0, -1, 10, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(slot);
        EXPECT_THROW(s.GetParameter(0, slot), std::out_of_range);
        EXPECT_THROW(s.SetBlending(0, slot, 1), std::out_of_range);
        EXPECT_THROW(s.GetString(0, slot), std::out_of_range);
    }
}

} // namespace
