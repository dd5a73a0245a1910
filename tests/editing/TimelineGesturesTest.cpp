/*
 * Drives the timeline's mouse gestures through press, drag and release events on the editing
 * fixture. It then checks what each gesture leaves behind: section places and IDs, the selection,
 * the demo's start and end markers, the palette's returns to the pointer, the editor's signals and
 * the messages sent to the engines. With the default view, x = 16 + 25 px per second and layer L's
 * row starts at y = 17 + 16 L. So A (1–3 s, layer 0), B (4–6 s, layer 1) and C (8–10 s, layer 2)
 * cover x 41..91, 116..166 and 216..266. The fixture's clock, now, decides which releases count as
 * double clicks.
 */
#include "EditingFixture.h"
#include "scripts/SectionBlocks.h"

#include <QSignalSpy>

#include <functional>
#include <vector>

namespace {

// One pointer event: canvas coordinates plus the modifier keys held, none unless given.
struct Point
{
    int x, y;
    GestureKeys keys {};
};

// Where a section lies: start and end in seconds and its layer.
struct Place
{
    float start, end;
    int layer;
};

// GestureKeys takes shift first and option second.
constexpr GestureKeys Shift { true, false };
constexpr GestureKeys Option { false, true };

class TimelineGesturesTest : public EditingFixture
{
protected:
    // Sends the whole sequence a gesture needs: one press, every drag in order, then one release.
    void run(const Point &press, const std::vector<Point> &drags, const Point &release)
    {
        gestures.Event_MouseDown(press.x, press.y, press.keys);
        for (const Point &p : drags)
            gestures.Event_MouseDrag(p.x, p.y, p.keys);
        gestures.Event_MouseUp(release.x, release.y, release.keys);
    }

    Place place(int section)
    {
        return { sections().GetStartTime(section),
                 sections().GetEndTime(section),
                 sections().GetLayer(section) };
    }
};

// One gesture each: the selection before it, the tool, the press, the drags and the release;
// then the sections' places, the selection, the project's markers, the palette and every
// engine message, in order.
TEST_F(TimelineGesturesTest, GestureTable)
{
    // push(id, start, end, layer) builds the messages expected for that section at that place;
    // pushA and pushB are those of A and B where the table leaves them.
    const QStringList pushA = push(10, 1, 3, 0);
    const QStringList pushB = push(11, 4, 6, 1);
    struct Case
    {
        const char *name;
        // Selection rows in order. Clicking inside the selection keeps {B, A} as it is, while
        // shift adds to the end.
        QList<int> before;
        int tool;
        Point press;
        std::vector<Point> drags;
        Point release;
        QList<int> after;
        std::vector<Place> places; // of A, B and C
        // The demo markers after the gesture; only ruler and marker cases change them from 0 and
        // 20 s.
        float demoStart, demoEnd;
        // How many times the palette was sent back to the pointer tool, counted in tools.returns.
        int returnsToPointer;
        QStringList messages;
        // The sections created by the gesture that reach the engines before the push.
        int newRowsSent = 0;
    };
    // The places restored before each case.
    const Place a { 1, 3, 0 }, b { 4, 6, 1 }, c { 8, 10, 2 };
    // Worked numbers: a 50-pixel drag is 2 s and 16 pixels is one layer, so A moves from 1–3 s on
    // layer 0 to 3–5 s on layer 1. In the drawing case the press at (66, 52) is 2 s on layer 2.
    // The drag to x 400 would reach 15.36 s, but C starts at 8 s on that layer, so the new section
    // spans 2–8 s.
    const Case cases[] = {
        { "click selects the pressed section alone",
          { B },
          ToolPalette::Pointer,
          { 50, 20 },
          {},
          { 50, 20 },
          { A },
          { a, b, c },
          0,
          20,
          0,
          pushA },
        { "click on a selected section keeps the selection",
          { B, A },
          ToolPalette::Pointer,
          { 50, 20 },
          {},
          { 50, 20 },
          { B, A },
          { a, b, c },
          0,
          20,
          0,
          pushB + pushA },
        { "shift-click adds",
          { A },
          ToolPalette::Pointer,
          { 120, 40, Shift },
          {},
          { 120, 40, Shift },
          { A, B },
          { a, b, c },
          0,
          20,
          0,
          pushA + pushB },
        { "shift-click on a selected section removes it",
          { A, B },
          ToolPalette::Pointer,
          { 120, 40, Shift },
          {},
          { 120, 40, Shift },
          { A },
          { a, b, c },
          0,
          20,
          0,
          pushA },
        { "click on empty space clears the selection",
          { A, B },
          ToolPalette::Pointer,
          { 300, 100 },
          {},
          { 300, 100 },
          {},
          { a, b, c },
          0,
          20,
          1,
          {} },
        { "rubber band selects what it touches",
          { C },
          ToolPalette::Pointer,
          { 200, 45 },
          { { 100, 40 }, { 30, 18 } },
          { 30, 18 },
          { A, B },
          { a, b, c },
          0,
          20,
          1,
          pushA + pushB },
        { "rubber band with shift adds",
          { C },
          ToolPalette::Pointer,
          { 30, 18, Shift },
          { { 100, 20, Shift } },
          { 100, 20, Shift },
          { C, A },
          { a, b, c },
          0,
          20,
          0,
          push(12, 8, 10, 2) + pushA },
        { "move 50 pixels right and a layer down",
          { A, B },
          ToolPalette::Pointer,
          { 50, 20 },
          { { 70, 30 }, { 100, 36 } },
          { 100, 36 },
          { A, B },
          { { 3, 5, 1 }, { 6, 8, 2 }, c },
          0,
          20,
          0,
          push(10, 3, 5, 1) + push(11, 6, 8, 2) },
        { "a group moved before 0 s is held at 0 s",
          { A, B },
          ToolPalette::Pointer,
          { 50, 20 },
          { { 0, 20 } },
          { 0, 20 },
          { A, B },
          { { 0, 2, 0 }, { 3, 5, 1 }, c },
          0,
          20,
          0,
          push(10, 0, 2, 0) + push(11, 3, 5, 1) },
        { "a group moved above layer 0 is held at layer 0",
          { A, B },
          ToolPalette::Pointer,
          { 120, 40 },
          { { 120, 5 } },
          { 120, 5 },
          { A, B },
          { a, b, c },
          0,
          20,
          0,
          pushA + pushB },
        { "shift moves layers only",
          { A },
          ToolPalette::Pointer,
          { 50, 20, Shift },
          { { 150, 52, Shift } },
          { 150, 52, Shift },
          { A },
          { { 1, 3, 2 }, b, c },
          0,
          20,
          0,
          push(10, 1, 3, 2) },
        { "drawing stops at the next section on its layer",
          {},
          0,
          { 66, 52 },
          { { 400, 52 } },
          { 400, 52 },
          {},
          { a, b, c, { 2, 8, 2 } },
          0,
          20,
          1,
          {},
          1 },
        { "drawing left of the press point keeps no section",
          { A },
          3,
          { 300, 52 },
          { { 200, 52 } },
          { 200, 52 },
          { A },
          { a, b, c },
          0,
          20,
          0,
          pushA },
        { "a drawing tool on a section creates nothing",
          {},
          1,
          { 50, 20 },
          { { 90, 20 } },
          { 90, 20 },
          {},
          { a, b, c },
          0,
          20,
          1,
          {} },
        { "disable tool on a selected section",
          { A, B },
          ToolPalette::Disable,
          { 50, 20 },
          {},
          { 50, 20 },
          { B },
          { a, b, c },
          0,
          20,
          0,
          QStringList { "section::toggle::10," } + pushB },
        { "disable tool on empty space",
          {},
          ToolPalette::Disable,
          { 300, 100 },
          {},
          { 300, 100 },
          {},
          { a, b, c },
          0,
          20,
          1,
          {} },
        { "ruler right of the start and the engine moves the end",
          { A },
          ToolPalette::Pointer,
          { 300, 5 },
          {},
          { 300, 5 },
          { A },
          { a, b, c },
          0,
          11.36f,
          0,
          QStringList { "command::endTime::11.36" } + pushA },
        { "ruler with option sets the engines' time only",
          {},
          ToolPalette::Pointer,
          { 300, 5, Option },
          { { 400, 5, Option } },
          { 400, 5, Option },
          {},
          { a, b, c },
          0,
          20,
          0,
          { "command::currentTime::11.36" } },
        { "start marker dragged, never left of the view",
          {},
          2,
          { 19, 5 },
          { { 66, 5 }, { -40, 5 } },
          { -40, 5 },
          {},
          { a, b, c },
          0,
          20,
          0,
          { "command::startTime::2", "command::startTime::0" } },
        { "end marker dragged",
          { A, B },
          ToolPalette::Pointer,
          { 513, 5 },
          { { 466, 5 } },
          { 466, 5 },
          { A, B },
          { a, b, c },
          0,
          18,
          0,
          QStringList { "command::endTime::18" } + pushA + pushB },
        { "option-press duplicates the selection in place",
          { A, B },
          ToolPalette::Pointer,
          { 220, 52, Option },
          {},
          { 220, 52 },
          { A, B },
          { a, b, c, a, b },
          0,
          20,
          0,
          pushA + pushB,
          2 },
    };
    // Earlier cases move, disable and add sections and shift the markers, so each case first
    // restores the same starting state.
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        selection.clear();
        // Rows past the first three come from earlier cases; deleting from the end leaves A, B and
        // C at rows 0 to 2.
        while (sections().Count() > 3)
            demo->DeleteSection(sections().Count() - 1);
        // Resetting the ID counter keeps the IDs of sections a case creates independent of the
        // cases before it.
        sections().lastsectionID = 13;
        for (const auto &[section, p] : { std::pair { A, a }, { B, b }, { C, c } }) {
            sections().SetStartTime(section, p.start);
            sections().SetEndTime(section, p.end);
            sections().SetLayer(section, p.layer);
            sections().SetVisibility(section, true);
        }
        demo->demoStartTime = 0;
        demo->demoEndTime = 20;
        select(test.before);
        tools.tool = test.tool;
        tools.returns = 0;
        // Drains the messages caused by the setup, so the comparison below sees only the
        // gesture's.
        sent();

        run(test.press, test.drags, test.release);

        EXPECT_EQ(selected(), test.after);
        // Asserted, since the loop below reads test.places by row.
        ASSERT_EQ(sections().Count(), int(test.places.size()));
        for (int i = 0; i < sections().Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(place(i).start, test.places[i].start);
            EXPECT_EQ(place(i).end, test.places[i].end);
            EXPECT_EQ(place(i).layer, test.places[i].layer);
        }
        EXPECT_EQ(demo->demoStartTime, test.demoStart);
        EXPECT_EQ(demo->demoEndTime, test.demoEnd);
        EXPECT_EQ(tools.returns, test.returnsToPointer);
        QStringList expected;
        // The gesture's new rows start at 3. Their creation messages, scripted from the sections
        // as they now stand, come before the case's own list.
        for (int row = 3; row < 3 + test.newRowsSent; ++row)
            expected.append("section::new::" + SectionBlocks::GetScript(sections(), row));
        expected += test.messages;
        EXPECT_EQ(sent(), expected);
        // The release must clear the gesture's state: no item in use, and the drag origin and
        // right limit back at −1.
        EXPECT_EQ(gestures.inUseItem(), 0);
        EXPECT_EQ(gestures.XdragStart(), -1);
        EXPECT_EQ(gestures.YdragStart(), -1);
        EXPECT_EQ(gestures.XrightLimit(), -1);
    }
}

TEST_F(TimelineGesturesTest, EachToolDrawsItsSectionTypeAndTheEnginesGetIt)
{
    for (int tool = 0; tool <= 6; ++tool) {
        SCOPED_TRACE(tool);
        tools.tool = tool;
        tools.returns = 0;
        // x 300 is (300 − 16) / 25 = 11.36 s and y 84 is floor((84 − 16) / 16) = layer 4. The drag
        // to 350 adds 50 px, or 2 s, so each tool's section spans 11.36–13.36 s.
        run({ 300, 84 }, { { 320, 84 }, { 350, 84 } }, { 350, 84 });

        ASSERT_EQ(sections().Count(), 4);
        EXPECT_EQ(sections().GetType(3), tool);
        EXPECT_EQ(place(3).start, 11.36f);
        EXPECT_EQ(place(3).end, 13.36f);
        EXPECT_EQ(place(3).layer, 4);
        EXPECT_EQ(tools.returns, 1);
        // A custom section without an element name cannot be placed by the engine.
        const QStringList expected = tool == classSections::Custom
            ? QStringList {}
            : QStringList { "section::new::" + SectionBlocks::GetScript(sections(), 3) };
        EXPECT_EQ(sent(), expected);
        // Removing the drawn row and draining its messages gives the next tool the same empty
        // layer 4.
        demo->DeleteSection(3);
        sent();
    }
}

TEST_F(TimelineGesturesTest, DrawingOnTheLayerColumnStartsAtZero)
{
    tools.tool = classSections::Sound;
    // x 5 lies in the layer column, before 0 s, so the section starts at 0 s. The drag to x 66,
    // which is 2 s, sets its end, and the paste point moves to the start.
    run({ 5, 84 }, { { 66, 84 } }, { 66, 84 });
    ASSERT_EQ(sections().Count(), 4);
    EXPECT_EQ(place(3).start, 0.0f);
    EXPECT_EQ(place(3).end, 2.0f);
    EXPECT_EQ(editor.inUseTime(), 0.0f);
    EXPECT_EQ(editor.inUseLayer(), 4);
}

TEST_F(TimelineGesturesTest, RightLimitIsTheNearestStartToTheRightOnTheLayer)
{
    // On layer 2, C starts at 8 s (x 216) and this section at 12 s (x 316).
    sections().Create(classSections::Sound, 2, 12.0f, 13.0f); // x 316
    sections().Create(classSections::Sound, 2, 3.0f, 4.0f); // left of the press
    sections().Create(classSections::Sound, 3, 5.0f, 6.0f); // another layer
    tools.tool = classSections::Camera;
    // The press at 150 (5.36 s) is limited by C. The press at 290 (10.96 s) lies past C's start,
    // so only the section at 12 s limits it. The press at 400 has nothing to its right on the
    // layer, so its limit is −1.
    gestures.Event_MouseDown(150, 52, {});
    EXPECT_EQ(gestures.XrightLimit(), 216);
    gestures.Event_MouseUp(150, 52, {});

    gestures.Event_MouseDown(290, 52, {});
    EXPECT_EQ(gestures.XrightLimit(), 316);
    gestures.Event_MouseUp(290, 52, {});

    gestures.Event_MouseDown(400, 52, {});
    EXPECT_EQ(gestures.XrightLimit(), -1);
    gestures.Event_MouseDrag(2000, 52, {});
    // With no limit, the end follows the pointer: (2000 − 16) / 25 = 79.36 s.
    EXPECT_EQ(sections().GetEndTime(sections().Count() - 1), 79.36f);
    gestures.Event_MouseUp(2000, 52, {});
}

TEST_F(TimelineGesturesTest, DoubleClickOnAMonotonicMicrosecondClock)
{
    QSignalSpy edits(&editor, &TimelineEditor::EditSection);
    // Weeks of uptime: a 32-bit float of microseconds would be seconds apart here.
    const qint64 base = qint64(1) << 45;
    struct Release
    {
        qint64 at;
        bool opensEditor;
    };
    // A release less than a second after the stored one opens the editor and keeps the stored
    // time; any other release becomes the new stored time. So +1.0 s, exactly a second, is stored
    // and +1.3 s opens. Then +2.5 s, 1.5 s later, is stored and +2.500001 s opens.
    const Release releases[] = {
        { base, false },           { base + 600000, true },
        { base + 900000, true }, // still within a second of the first, which stays stored
        { base + 1000000, false }, // a second or more: stored anew
        { base + 1300000, true },  { base + 2500000, false },
        { base + 2500001, true },
    };
    select({ A });
    for (const Release &r : releases) {
        SCOPED_TRACE(r.at - base);
        edits.clear();
        // Sets the fixture's clock, in microseconds as the case values show.
        now = r.at;
        click(50, 20);
        EXPECT_EQ(edits.count(), r.opensEditor ? 1 : 0);
        if (!edits.isEmpty()) {
            // The signal's first argument is the row to edit, here A.
            EXPECT_EQ(edits.at(0).at(0).toInt(), A);
        }
    }
}

TEST_F(TimelineGesturesTest, PressingASectionRaisesTheWindowsEvents)
{
    sections().Create(classSections::Custom, 0, 12.0f, 14.0f); // x 316 to 366
    QSignalSpy cleared(&editor, &TimelineEditor::SelectionCleared);
    QSignalSpy edits(&editor, &TimelineEditor::EditSection);
    QSignalSpy added(&editor, &TimelineEditor::SectionAddedToSelection);

    // A press on A clears the selection, raises EditSection with −1 and adds A. A is held as the
    // section in use until the release.
    gestures.Event_MouseDown(50, 20, {});
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).toInt(), -1);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(gestures.GetInUseSection(), A);
    gestures.Event_MouseUp(50, 20, {});
    EXPECT_EQ(gestures.GetInUseSection(), -1);

    edits.clear();
    // Five seconds on, so this press cannot complete a double click.
    now += 5000000;
    gestures.Event_MouseDown(320, 20, {});
    // The press on the new section at row 3 raises EditSection twice, the second naming row 3.
    ASSERT_EQ(edits.count(), 2);
    EXPECT_EQ(edits.at(1).at(0).toInt(), 3);
    gestures.Event_MouseUp(320, 20, {});
}

TEST_F(TimelineGesturesTest, RulerMovesTheStartUpToTheEnginesTime)
{
    struct Case
    {
        double engineTime;
        float startBefore;
        int x;
        GestureKeys keys;
        float start, end;
        QString message;
    };
    // At x 300 the time is 11.36 s. That is below the engine's 15 s, so the start takes it; 16 s
    // at x 416 lies above, so the end does. With the engine at 0 s, a click left of a start at 14
    // s still moves the start. With option held, only the engines' current time is set.
    const Case cases[] = {
        { 15.0, 0, 300, {}, 11.36f, 20, "command::startTime::11.36" },
        { 15.0, 0, 416, {}, 0, 16, "command::endTime::16" },
        { 0.0, 14, 300, {}, 11.36f, 20, "command::startTime::11.36" },
        { 0.0, 0, 300, { false, true }, 0, 20, "command::currentTime::11.36" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        engine().runTime = c.engineTime;
        demo->demoStartTime = c.startBefore;
        demo->demoEndTime = 20;
        // Drains earlier messages so each click's single message is compared alone.
        sent();
        click(c.x, 5, c.keys);
        EXPECT_EQ(demo->demoStartTime, c.start);
        EXPECT_EQ(demo->demoEndTime, c.end);
        EXPECT_EQ(sent(), QStringList { c.message });
    }
    // A drag chooses the marker anew at every event.
    engine().runTime = 10.0;
    demo->demoStartTime = 0;
    demo->demoEndTime = 20;
    // x 416 is 16 s, past the engine's 10 s, so the end moves. The drag to x 166, 6 s, then moves
    // the start. x −100 gives −4.64 s, which is held at 0.
    gestures.Event_MouseDown(416, 5, {});
    EXPECT_EQ(demo->demoEndTime, 16.0f);
    gestures.Event_MouseDrag(166, 5, {});
    EXPECT_EQ(demo->demoStartTime, 6.0f);
    EXPECT_EQ(demo->demoEndTime, 16.0f);
    gestures.Event_MouseDrag(-100, 5, {});
    EXPECT_EQ(demo->demoStartTime, 0.0f);
    gestures.Event_MouseUp(-100, 5, {});
}

TEST_F(TimelineGesturesTest, CornerHalvesTheZoomUnlessShiftIsHeldWithThePointer)
{
    // Each corner click halves the zoom, 25 to 12.5 and then 6.25. Shift with the pointer tool
    // stops it, but shift with a drawing tool does not, and no message reaches the engines.
    click(5, 5);
    EXPECT_EQ(geometry.pixelsPerSecond(), 12.5f);
    click(8, 10);
    EXPECT_EQ(geometry.pixelsPerSecond(), 6.25f);
    click(5, 5, Shift);
    EXPECT_EQ(geometry.pixelsPerSecond(), 6.25f);
    tools.tool = classSections::Sound;
    click(5, 5, Shift);
    EXPECT_EQ(geometry.pixelsPerSecond(), 3.125f);
    EXPECT_EQ(sent(), QStringList {});
}

TEST_F(TimelineGesturesTest, EveryPressMovesThePastePoint)
{
    // (116, 84) is 4 s on layer 4. The ruler click at x 216 moves the time to 8 s, but y 5 would
    // be layer −1, so the layer stays. x 3 lies before 0 s and gives 0 s, and y 40 gives layer 1.
    click(116, 84);
    EXPECT_EQ(editor.inUseTime(), 4.0f);
    EXPECT_EQ(editor.inUseLayer(), 4);
    click(216, 5); // the ruler: the layer there lies above layer 0 and is not taken
    EXPECT_EQ(editor.inUseTime(), 8.0f);
    EXPECT_EQ(editor.inUseLayer(), 4);
    click(3, 40);
    EXPECT_EQ(editor.inUseTime(), 0.0f);
    EXPECT_EQ(editor.inUseLayer(), 1);
}

TEST_F(TimelineGesturesTest, TheWindowHearsOfADragWithTheSectionsWhereTheyAreNow)
{
    select({ A });
    QList<float> startsSeen;
    // The handler reads the selection's start while DragSections is emitted, so the starts seen
    // show the sections already moved. 25 px is 1 s, giving 2 s, then 50 px gives 3 s.
    QObject::connect(&editor, &TimelineEditor::DragSections, [&] {
        startsSeen.append(editor.GetSelectionStartTime());
    });
    gestures.Event_MouseDown(50, 20, {});
    gestures.Event_MouseDrag(75, 20, {});
    gestures.Event_MouseDrag(100, 20, {});
    gestures.Event_MouseUp(100, 20, {});
    EXPECT_EQ(startsSeen, (QList<float> { 2.0f, 3.0f }));
}

TEST_F(TimelineGesturesTest, ACopyOfADisabledSectionIsDisabled)
{
    sections().SetVisibility(B, false);
    select({ A, B });
    // The option-press copies A and B into rows 3 and 4, and each copy keeps its source's
    // visibility.
    gestures.Event_MouseDown(50, 20, Option);
    gestures.Event_MouseUp(50, 20, {});
    ASSERT_EQ(sections().Count(), 5);
    EXPECT_TRUE(sections().GetVisibility(3));
    EXPECT_FALSE(sections().GetVisibility(4));
}

// Something other than the gesture deletes a section while the button is held (a dialog, an
// editor window): the gesture goes on with the sections that remain, found by their IDs.
TEST_F(TimelineGesturesTest, ASectionDeletedDuringAGestureLeavesItWorkingOnWhatRemains)
{
    struct Case
    {
        const char *name;
        QList<int> before;
        int tool;
        Point press;
        // A row index into the table as it stands after the press, so 3 names a section the press
        // itself drew.
        int deleted; // the row deleted after the press
        Point drag;
        QStringList after; // every section's ID and place afterwards
        QStringList sent;
        QList<int> edited; // the sections the release opens
    };
    // Creation messages carry a long script, so below they are replaced by "new" and the ID of the
    // last row.
    const QString created = QStringLiteral("section::new::");
    // clang-format off
    const Case cases[] = {
        { "drawing, a section before it deleted", {}, classSections::Sound, { 300, 84 }, A, { 350, 84 },
          { "11: 4-6 on 1", "12: 8-10 on 2", "13: 11.36-13.36 on 4" },
          { "section::delete::10", "new 13" }, {} },
        { "drawing, the drawn section deleted", {}, classSections::Sound, { 300, 84 }, 3, { 350, 84 },
          { "10: 1-3 on 0", "11: 4-6 on 1", "12: 8-10 on 2" },
          {}, {} },
        // A double click: the second release opens C where it is now.
        { "move, a section before the selection deleted", { C }, ToolPalette::Pointer, { 230, 55 }, A, { 280, 55 },
          { "11: 4-6 on 1", "12: 10-12 on 2" },
          QStringList { "section::delete::10" } + push(12, 10, 12, 2), { 1 } },
        { "move, the pressed and selected section deleted", { B }, ToolPalette::Pointer, { 120, 40 }, B, { 170, 40 },
          { "10: 1-3 on 0", "12: 8-10 on 2" },
          { "section::delete::11" }, {} },
        { "disable tool, the pressed section deleted", {}, ToolPalette::Disable, { 50, 20 }, A, { 60, 20 },
          { "11: 4-6 on 1", "12: 8-10 on 2" },
          { "section::delete::10" }, {} },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The after lists show the restored project: A, B and C with IDs 10, 11 and 12.
        startProject();
        // A click just before, so that a release on the pressed section is a double click.
        tools.tool = ToolPalette::Pointer;
        click(c.press.x, c.press.y);
        // Only 0.1 s passes, well under the second that ends a double click.
        now += 100000;
        selection.clear();
        select(c.before);
        tools.tool = c.tool;
        sent();
        // Made after the first click, so the EditSection raised by that click is not counted.
        QSignalSpy edits(&editor, &TimelineEditor::EditSection);

        gestures.Event_MouseDown(c.press.x, c.press.y, {});
        // The deletion falls between press and drag, so drag and release must find their sections
        // by ID. When A goes, C moves from row 2 to row 1 and its 50-pixel drag takes it to 10–12
        // s. That is why the double click edits row 1.
        demo->DeleteSection(c.deleted);
        gestures.Event_MouseDrag(c.drag.x, c.drag.y, {});
        gestures.Event_MouseUp(c.drag.x, c.drag.y, {});

        // Lists each remaining section as "ID: start-end on layer" to compare IDs and places at
        // once.
        QStringList after;
        for (int i = 0; i < sections().Count(); ++i)
            after.append(QStringLiteral("%1: %2-%3 on %4")
                             .arg(sections().GetID(i))
                             .arg(sections().GetStartTime(i))
                             .arg(sections().GetEndTime(i))
                             .arg(sections().GetLayer(i)));
        EXPECT_EQ(after, c.after);
        QStringList heard = sent();
        for (QString &message : heard) {
            if (message.startsWith(created))
                message = QStringLiteral("new ") + CStr(sections().GetID(sections().Count() - 1));
        }
        EXPECT_EQ(heard, c.sent);
        QList<int> edited;
        for (const QList<QVariant> &edit : std::as_const(edits))
            edited.append(edit.at(0).toInt());
        EXPECT_EQ(edited, c.edited);
        // Every row left in the selection must still refer to a section that exists.
        for (int row = 0; row < selection.count(); ++row)
            EXPECT_TRUE(selection.row(row).holds(sections()));
    }
}

} // namespace
