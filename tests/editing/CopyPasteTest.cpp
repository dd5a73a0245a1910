/*
 * Checks the global section clipboard. CopySections snapshots chosen rows of a classSections
 * table. PasteSections appends those rows to any table, shifted so that the earliest start lands
 * on the given time and the lowest layer on the given layer. Each row keeps its offsets, strings,
 * parameters, blending and visibility, and gets a fresh ID from lastsectionID. The clipboard lives
 * in CopyPaste itself, so the fixture clears it before and after every test.
 */
#include "editing/CopyPaste.h"

#include "model/classSections.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class CopyPasteTest : public testing::Test
{
protected:
    void SetUp() override { CopyPaste::Clear(); }
    void TearDown() override { CopyPaste::Clear(); }
};

TEST_F(CopyPasteTest, PasteShiftsToTheTimeAndLayerKeepingShape)
{
    classSections source;
    // The clipboard's earliest start is 4 s and its lowest layer is 2, so pasting at 10 s on layer
    // 0 shifts every row by +6 s and -2 layers: the fader goes to 10–11 s on layer 0, the sound to
    // 12.5–15 s on layer 3 and the custom row to 11–11.25 s on layer 1.
    source.Create(classSections::ColorFader, 2, 4.0f, 5.0f);
    source.Create(classSections::Sound, 5, 6.5f, 9.0f);
    source.Create(classSections::Custom, 3, 5.0f, 5.25f);
    source.SetString(1, 1, QStringLiteral("music.ogg"));
    source.SetParameter(0, 3, 0.75f);
    source.SetBlending(2, 2, 7);
    source.SetVisibility(2, false);
    CopyPaste::CopySections({ 0, 1, 2 }, source);
    EXPECT_EQ(CopyPaste::Count(), 3);

    classSections dest;
    // Create hands out lastsectionID and then raises it, so the existing row takes ID 5, the
    // pasted rows take 6, 7 and 8, and 9 is left for the next Create.
    dest.lastsectionID = 5;
    dest.Create(classSections::Background, 0, 0.0f, 1.0f); // ID 5, row 0
    CopyPaste::PasteSections(dest, 10.0f, 0);

    ASSERT_EQ(dest.Count(), 4);
    struct Expected
    {
        int type, id, layer;
        float start, end;
        bool visible;
    };
    const Expected expected[] = {
        { classSections::ColorFader, 6, 0, 10.0f, 11.0f, true },
        { classSections::Sound, 7, 3, 12.5f, 15.0f, true },
        { classSections::Custom, 8, 1, 11.0f, 11.25f, false },
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int row = 1 + i;
        EXPECT_EQ(dest.GetType(row), expected[i].type);
        EXPECT_EQ(dest.GetID(row), expected[i].id);
        EXPECT_EQ(dest.GetLayer(row), expected[i].layer);
        EXPECT_EQ(dest.GetStartTime(row), expected[i].start);
        EXPECT_EQ(dest.GetEndTime(row), expected[i].end);
        EXPECT_EQ(dest.GetVisibility(row), expected[i].visible);
    }
    // Pasted rows follow the existing row in clipboard order, so source row r lands on destination
    // row r + 1 and its string, parameter and blending move with it.
    EXPECT_EQ(dest.GetString(2, 1), QStringLiteral("music.ogg"));
    EXPECT_EQ(dest.GetParameter(1, 3), 0.75f);
    EXPECT_EQ(dest.GetBlending(3, 2), 7);
    EXPECT_EQ(dest.lastsectionID, 9);
    EXPECT_EQ(dest.Create(classSections::Sound, 0, 0.0f, 1.0f), 4);
    EXPECT_EQ(dest.GetID(4), 9);
    // The row that was there keeps every value.
    EXPECT_EQ(dest.GetType(0), classSections::Background);
    EXPECT_EQ(dest.GetID(0), 5);
}

TEST_F(CopyPasteTest, PastingOverTheOriginalsGivesDuplicatesWithNewIds)
{
    classSections table;
    // Both rows get IDs from the default lastsectionID, which the IDs check below shows starts the
    // first row at -1.
    table.Create(classSections::Camera, 4, 2.0f, 3.0f);
    table.Create(classSections::Image2D, 6, 2.5f, 8.0f);
    table.SetString(1, 2, QStringLiteral("logo.png"));
    // Rows go onto the clipboard in the order listed, Image2D first, and each paste appends them
    // in that order.
    CopyPaste::CopySections({ 1, 0 }, table);

    // The paste point equals the clipboard's earliest start (2 s) and lowest layer (4), so the
    // shift is zero and each paste adds exact duplicates that differ only in ID; pasting leaves
    // the clipboard full.
    CopyPaste::PasteSections(table, 2.0f, 4);
    CopyPaste::PasteSections(table, 2.0f, 4);
    ASSERT_EQ(table.Count(), 6);
    for (int copy : { 2, 4 }) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(table.GetType(copy), classSections::Image2D);
        EXPECT_EQ(table.GetStartTime(copy), 2.5f);
        EXPECT_EQ(table.GetEndTime(copy), 8.0f);
        EXPECT_EQ(table.GetLayer(copy), 6);
        EXPECT_EQ(table.GetString(copy, 2), QStringLiteral("logo.png"));
        EXPECT_EQ(table.GetStartTime(copy + 1), 2.0f);
        EXPECT_EQ(table.GetLayer(copy + 1), 4);
    }
    EXPECT_EQ(table.IDs, (QList<int> { -1, 0, 1, 2, 3, 4 }));
    EXPECT_EQ(CopyPaste::Count(), 2);
}

TEST_F(CopyPasteTest, PastedIDsStayApartAtTheLargestInt)
{
    classSections table;
    table.Create(classSections::Sound, 0, 0.0f, 1.0f);
    // Listing row 0 twice puts two copies on the clipboard.
    CopyPaste::CopySections({ 0, 0 }, table);
    // With lastsectionID at the int maximum, the two pasted rows still get distinct IDs, 0 and 1,
    // and lastsectionID is not raised.
    table.lastsectionID = std::numeric_limits<int>::max();
    CopyPaste::PasteSections(table, 2.0f, 0);
    EXPECT_EQ(table.IDs, (QList<int> { -1, 0, 1 }));
    EXPECT_EQ(table.lastsectionID, std::numeric_limits<int>::max());
}

TEST_F(CopyPasteTest, ClipboardIsASnapshotOfTheCopiedRows)
{
    classSections source;
    source.Create(classSections::Sound, 1, 3.0f, 4.0f);
    source.SetString(0, 1, QStringLiteral("before.ogg"));
    CopyPaste::CopySections({ 0, 0 }, source);
    EXPECT_EQ(CopyPaste::Count(), 2);

    // These edits and the row removal come after the copy, so the paste must still show the values
    // read at copy time.
    source.SetString(0, 1, QStringLiteral("after.ogg"));
    source.SetStartTime(0, 30.0f);
    source.script.removeRow(0);
    source.strings.removeRow(0);

    classSections dest;
    // The copied row started at 3 s on layer 1, so pasting at 1 s on layer 2 moves both copies to
    // 1–2 s on layer 2.
    CopyPaste::PasteSections(dest, 1.0f, 2);
    ASSERT_EQ(dest.Count(), 2);
    for (int row : { 0, 1 }) {
        EXPECT_EQ(dest.GetString(row, 1), QStringLiteral("before.ogg"));
        EXPECT_EQ(dest.GetStartTime(row), 1.0f);
        EXPECT_EQ(dest.GetEndTime(row), 2.0f);
        EXPECT_EQ(dest.GetLayer(row), 2);
    }
    EXPECT_EQ(dest.IDs, (QList<int> { -1, 0 }));
}

TEST_F(CopyPasteTest, PasteWidensTheDestinationToTheClipboardColumns)
{
    classSections wide;
    wide.Create(classSections::ColorFader, 0, 1.0f, 2.0f);
    // redim takes the last index, so (0, 8) leaves nine columns, which SetParameter numbers 1 to
    // 9.
    wide.parameters.redim(0, 8); // nine parameter columns
    wide.SetParameter(0, 9, 4.5f);
    CopyPaste::CopySections({ 0 }, wide);

    classSections dest;
    dest.Create(classSections::Camera, 0, 0.0f, 1.0f); // one parameter column
    dest.SetParameter(0, 1, 2.0f);
    // The destination has one parameter column; pasting widens it to nine, its own row reads 0 in
    // the new columns, and the pasted row brings 4.5 in column 9.
    CopyPaste::PasteSections(dest, 0.0f, 0);
    EXPECT_EQ(dest.parameters.columns(), 9);
    EXPECT_EQ(dest.GetParameter(0, 1), 2.0f);
    EXPECT_EQ(dest.GetParameter(0, 9), 0.0f);
    EXPECT_EQ(dest.GetParameter(1, 9), 4.5f);
}

TEST_F(CopyPasteTest, OldTableWithoutHiddenColumnPastesEnabled)
{
    classSections old;
    old.Create(classSections::Background, 0, 1.0f, 2.0f);
    old.script.redim(0, 6); // a table read from an older project file
    CopyPaste::CopySections({ 0 }, old);
    // The clipboard keeps the old table's seven script columns as they are.
    EXPECT_EQ(CopyPaste::sections()->script.columns(), 7);

    classSections dest;
    dest.Create(classSections::Sound, 0, 0.0f, 1.0f);
    dest.SetVisibility(0, false);
    // A pasted row whose script lacks the hidden column comes out visible, while the destination's
    // own hidden row keeps its flag.
    CopyPaste::PasteSections(dest, 5.0f, 1);
    EXPECT_TRUE(dest.GetVisibility(1));
    EXPECT_FALSE(dest.GetVisibility(0));
}

TEST_F(CopyPasteTest, NothingToPaste)
{
    classSections table;
    table.Create(classSections::Sound, 0, 0.0f, 1.0f);
    const classSections before = table;

    // Before any copy there is no clipboard table at all, and pasting changes nothing.
    EXPECT_EQ(CopyPaste::sections(), nullptr);
    EXPECT_EQ(CopyPaste::Count(), 0);
    CopyPaste::PasteSections(table, 3.0f, 1);
    EXPECT_EQ(table, before);

    // Copying an empty list creates an empty clipboard table, so sections() is no longer null, yet
    // the paste still adds nothing.
    CopyPaste::CopySections({}, table);
    EXPECT_NE(CopyPaste::sections(), nullptr);
    EXPECT_EQ(CopyPaste::Count(), 0);
    CopyPaste::PasteSections(table, 3.0f, 1);
    EXPECT_EQ(table, before);
}

} // namespace
