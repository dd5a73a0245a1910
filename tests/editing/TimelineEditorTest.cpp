/*
 * Drives TimelineEditor on the fixture's three faders A, B and C. Each test checks what an action
 * does to the section table, the selection, the clipboard and the messages queued on engine 0.
 * Selection changes are observed as Qt signals through QSignalSpy or connected lambdas, and menu
 * state through a callback. Section editors open through the SectionEditors registry with a
 * recording editor. Any registration or clipboard contents a test leaves behind are cleared, so
 * later tests start empty.
 */
#include "EditingFixture.h"

#include "editing/CopyPaste.h"
#include "editing/SectionEditors.h"
#include "support/ScriptedDialogs.h"

#include <QMap>
#include <QSignalSpy>

#include <functional>

namespace {

class TimelineEditorTest : public EditingFixture
{
protected:
    ~TimelineEditorTest() override { CopyPaste::Clear(); }
};

TEST_F(TimelineEditorTest, SelectAllSelectsEverySectionInIndexOrder)
{
    select({ C });
    QSignalSpy added(&editor, &TimelineEditor::SectionAddedToSelection);
    QSignalSpy cleared(&editor, &TimelineEditor::SelectionCleared);
    // C is already selected, so Select All clears once and then adds A, B and C in table order,
    // one signal each; selecting queues no engine message.
    EXPECT_FALSE(editor._EditSelectAll_Action());
    EXPECT_EQ(selected(), (QList<int> { A, B, C }));
    EXPECT_EQ(added.count(), 3);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(sent(), QStringList {});
}

TEST_F(TimelineEditorTest, SetStartAndEndToMarkerSendOneMessageNamingTheSelection)
{
    demo->demoStartTime = 12.0f;
    demo->demoEndTime = 15.5f;
    select({ B, A });
    // Every selected row's start goes to the project start even past its own end. One message
    // carries the new time and the IDs in selection order, each followed by a comma, so B (11)
    // comes before A (10).
    EXPECT_FALSE(editor._ElementsBringStarttoMarker_Action());
    EXPECT_EQ(sections().GetStartTime(A), 12.0f); // even though A ends at 3 s
    EXPECT_EQ(sections().GetStartTime(B), 12.0f);
    EXPECT_EQ(sections().GetStartTime(C), 8.0f);
    EXPECT_EQ(sent(), QStringList { "section::setStartTime::12::11,10," });
    EXPECT_FALSE(editor._ElementsBringEndtoMarker_Action());
    EXPECT_EQ(sections().GetEndTime(A), 15.5f);
    EXPECT_EQ(sent(), QStringList { "section::setEndTime::15.5::11,10," });
}

TEST_F(TimelineEditorTest, ToggleEnableFlipsTheSelectionWithOneMessage)
{
    sections().SetVisibility(B, false);
    EXPECT_FALSE(editor._ElementsToggleEnable_Action());
    EXPECT_EQ(sent(), QStringList {}); // nothing selected: no message

    select({ A, B });
    // Each selected row flips on its own rather than all taking one value: A goes from shown to
    // hidden, B from hidden to shown, and unselected C stays shown.
    editor._ElementsToggleEnable_Action();
    EXPECT_FALSE(sections().GetVisibility(A));
    EXPECT_TRUE(sections().GetVisibility(B));
    EXPECT_TRUE(sections().GetVisibility(C));
    editor._ElementsToggleEnable_Action();
    EXPECT_TRUE(sections().GetVisibility(A));
    EXPECT_FALSE(sections().GetVisibility(B));
    EXPECT_EQ(sent(), (QStringList { "section::toggle::10,11,", "section::toggle::10,11," }));
}

TEST_F(TimelineEditorTest, CopyThenPasteAtThePressPointSelectsThePastedSections)
{
    select({ C, B });
    EXPECT_TRUE(editor._EditCopy_Action());
    EXPECT_EQ(CopyPaste::Count(), 2);

    // The paste target is where the last press fell: 12 s on layer 3.
    FakeTools pointer;
    // The press sets the paste point. It falls at (316 - 16) / 25 = 12 s, and y 70 lies in the
    // fourth 16-pixel row (65 to 79), which is layer 3. sent() then drains whatever the press
    // queued.
    TimelineGestures(editor, pointer).Event_MouseDown(316, 70, {});
    EXPECT_EQ(editor.inUseTime(), 12.0f);
    EXPECT_EQ(editor.inUseLayer(), 3);
    sent();

    QSignalSpy pasted(&editor, &TimelineEditor::PasteSections);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int first = sections().Count();
        // Each round pastes again at the same point, appending two rows after those already there
        // and selecting only the new ones.
        EXPECT_TRUE(editor._EditPaste_Action());
        ASSERT_EQ(sections().Count(), first + 2);
        // C (8 s, layer 2) and B (4 s, layer 1): B is the earliest and the lowest.
        EXPECT_EQ(sections().GetStartTime(first), 16.0f);
        // The shift is 12 - 4 = +8 s and 3 - 1 = +2 layers, so C's copy moves from 8 s on layer 2
        // to 16 s on layer 4.
        EXPECT_EQ(sections().GetLayer(first), 4);
        EXPECT_EQ(sections().GetStartTime(first + 1), 12.0f);
        EXPECT_EQ(sections().GetEndTime(first + 1), 14.0f);
        EXPECT_EQ(sections().GetLayer(first + 1), 3);
        EXPECT_EQ(selected(), (QList<int> { first, first + 1 }));
        EXPECT_EQ(pasted.count(), round + 1);
    }
    // Pasted sections reach the engines through the project window, not from here.
    EXPECT_EQ(sent(), QStringList {});
}

TEST_F(TimelineEditorTest, BackspaceDeletesTheSelectedSectionsWhileTheRowsShift)
{
    for (int i = 3; i < 7; ++i)
        sections().Create(classSections::Sound, 5, float(i), float(i) + 1); // IDs 13 to 16
    // Rows 2, 5 and 3 hold IDs 12, 15 and 13. The delete messages come in row order, not selection
    // order. The right IDs go even though each removal moves the later rows up.
    select({ 2, 5, 3 });
    QSignalSpy cleared(&editor, &TimelineEditor::SelectionCleared);
    EXPECT_FALSE(editor.Event_KeyDown(QStringLiteral("\b")));
    EXPECT_EQ(
        sent(),
        (QStringList { "section::delete::12", "section::delete::13", "section::delete::15" }));
    EXPECT_EQ(sections().IDs, (QList<int> { 10, 11, 14, 16 }));
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(cleared.count(), 1);

    // With nothing selected nothing goes, but the selection is still cleared.
    EXPECT_FALSE(editor.Event_KeyDown(QStringLiteral("\b")));
    EXPECT_EQ(sections().Count(), 4);
    EXPECT_EQ(cleared.count(), 2);
    EXPECT_EQ(sent(), QStringList {});
}

TEST_F(TimelineEditorTest, OtherKeysGoToTheEnginesAndTouchNoSection)
{
    select({ A });
    // Space sends play to the engines. Other keys, including an empty one, send nothing, and none
    // of them deletes or deselects.
    EXPECT_FALSE(editor.Event_KeyDown(QStringLiteral(" ")));
    EXPECT_FALSE(editor.Event_KeyDown(QStringLiteral("x")));
    EXPECT_FALSE(editor.Event_KeyDown(QString()));
    EXPECT_EQ(sent(), QStringList { "command::play" });
    EXPECT_EQ(sections().Count(), 3);
    EXPECT_EQ(selected(), QList<int> { A });
}

// Every action that changes the selection raises its events row by row, each of which may
// read the group's times as they stand, and then settles once: what follows the selection as
// a whole is worked out once per action, whatever the number of rows.
TEST_F(TimelineEditorTest, EachActionRaisesItsEventsThenSettlesOnce)
{
    // D: layer 0, 0.5 s to 12 s, before the others in time but after them in the table.
    sections().Create(classSections::Sound, 0, 0.5f, 12.0f);
    // record marks any event raised while changingSelection() is false; the expected lists carry
    // no such mark, so they check that every per-row event fires inside the action.
    QStringList events;
    const auto record = [&](const QString &event) {
        events.append(event + (editor.changingSelection() ? "" : " (outside an action)"));
    };
    QObject::connect(&editor, &TimelineEditor::SelectionCleared, [&] { record("cleared"); });
    QObject::connect(&editor, &TimelineEditor::SectionAddedToSelection, [&] {
        record(QStringLiteral("added %1..%2")
                   .arg(editor.GetSelectionStartTime())
                   .arg(editor.GetSelectionEndTime()));
    });
    QObject::connect(&editor, &TimelineEditor::PasteSections, [&] { record("pasted"); });
    // The expected lists say plain "settled", so the editor must leave its changing state before
    // it signals the settle.
    QObject::connect(&editor, &TimelineEditor::selectionSettled, [&] {
        events.append(editor.changingSelection() ? "settled within an action" : "settled");
    });
    QSignalSpy repaints(&editor, &TimelineEditor::repaintRequested);

    struct Case
    {
        const char *name;
        std::function<void()> action;
        QStringList events;
    };
    // Each added event shows the selection's span after that add: Select All from B gives 1..3,
    // 1..6 and 1..10, then 0.5..12 once D joins. Removing a row raises only the settle, and a call
    // that changes nothing raises no event. The first band spans about 3.4 s to 11.4 s over layers
    // 1 and 2, so it takes B and C. The Shift band on layer 0 adds A and D without clearing.
    const Case cases[] = {
        { "one section", [&] { select({ B }); }, { "added 4..6", "settled" } },
        { "one already selected", [&] { select({ B }); }, {} },
        { "Select All",
          [&] { editor._EditSelectAll_Action(); },
          { "cleared", "added 1..3", "added 1..6", "added 1..10", "added 0.5..12", "settled" } },
        { "removing one", [&] { editor.RemoveSectionFromSelection(A); }, { "settled" } },
        { "removing one not selected", [&] { editor.RemoveSectionFromSelection(A); }, {} },
        { "a band over B and C",
          [&] { editor.SetSelectionSquare(100, 40, 300, 60, false); },
          { "cleared", "added 4..6", "added 4..10", "settled" } },
        { "a band with Shift over A and D",
          [&] { editor.SetSelectionSquare(30, 20, 60, 25, true); },
          { "added 1..10", "added 0.5..12", "settled" } },
        { "clearing", [&] { editor.ClearSelection(); }, { "cleared", "settled" } },
        { "pasting B and C",
          [&] {
              // B starts at 4 s and the paste is at 2 s, so the copies land at 2–4 s and 6–8 s and
              // the span grows 2..4, then 2..8; pasted comes after the adds and before the settle.
              CopyPaste::CopySections({ B, C }, sections());
              editor.setInUseTime(2.0f);
              editor._EditPaste_Action();
          },
          { "cleared", "added 2..4", "added 2..8", "pasted", "settled" } },
        { "deleting with Backspace",
          [&] { editor.Event_KeyDown("\b"); },
          { "cleared", "settled" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        repaints.clear();
        c.action();
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(editor.changingSelection());
        // A settled change shows in the boxes.
        EXPECT_EQ(repaints.isEmpty(), c.events.isEmpty());
    }
    // The Backspace case removed the two pasted rows, leaving the four sections the test began
    // with.
    EXPECT_EQ(selected(), QList<int> {});
    EXPECT_EQ(sections().Count(), 4);
    sent();
}

TEST_F(TimelineEditorTest, MenuEnablingFollowsTheSelectionAndTheClipboard)
{
    struct Case
    {
        const char *name;
        bool selection;
        bool clipboard;
        QMap<QString, bool> items;
    };
    const Case cases[] = {
        { "nothing",
          false,
          false,
          { { "EditReplace", false },
            { "EditCopy", false },
            { "ElementsMenu", false },
            { "EditPaste", false } } },
        { "clipboard only",
          false,
          true,
          { { "EditReplace", false },
            { "EditCopy", false },
            { "ElementsMenu", false },
            { "EditPaste", true } } },
        { "selection",
          true,
          false,
          { { "EditCopy", true },
            { "EditReplace", true },
            { "ElementsSubdivide", true },
            { "ElementsMenu", true },
            { "ElementsBringStarttoMarker", true },
            { "ElementsBringEndtoMarker", true },
            { "ElementsToggleEnable", true },
            { "EditPaste", false } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        selection.clear();
        CopyPaste::Clear();
        if (c.clipboard)
            CopyPaste::CopySections({ A }, sections());
        if (c.selection)
            select({ B });
        QMap<QString, bool> items;
        // Items the editor does not report are absent from the map. The exact comparison therefore
        // also checks that the subdivide, marker and toggle items are reported only when something
        // is selected. It checks too that Paste is on only when the clipboard holds rows.
        editor.Event_EnableMenuItems([&](const QString &item, bool on) { items[item] = on; });
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(TimelineEditorTest, ProjectStartAndEndStayWithinZeroAndTheOtherEnd)
{
    QSignalSpy starts(&editor, &TimelineEditor::SetStartTime);
    QSignalSpy ends(&editor, &TimelineEditor::SetEndTime);
    // The start is clamped to the project end (20 s). The second call with the same clamped value
    // still emits SetStartTime but queues no second command.
    editor.SetDemoStartTime(30);
    EXPECT_EQ(demo->demoStartTime, 20.0f);
    editor.SetDemoStartTime(30);
    EXPECT_EQ(sent(), QStringList { "command::startTime::20" });
    ASSERT_EQ(starts.count(), 2);
    EXPECT_EQ(starts.at(1).at(0).toFloat(), 20.0f);

    // A negative start clamps to 0 s, and the end is clamped up to the start, so 3 s becomes 5 s;
    // each real change queues one command.
    editor.SetDemoStartTime(-2);
    EXPECT_EQ(demo->demoStartTime, 0.0f);
    demo->demoStartTime = 5;
    editor.SetDemoEndTime(3);
    EXPECT_EQ(demo->demoEndTime, 5.0f);
    EXPECT_EQ(ends.at(0).at(0).toFloat(), 5.0f);
    EXPECT_EQ(sent(), (QStringList { "command::startTime::0", "command::endTime::5" }));
}

// Records each init by row and each ShowModal as -1, and runs whileShown inside ShowModal so a
// test can act while the editor is open.
struct RecordingEditor final : SectionEditor
{
    QList<int> shown;
    QList<SectionsGone> told;
    // What happens while the editor is in its modal loop.
    std::function<void()> whileShown;
    void init(std::shared_ptr<classDemo>, int section) override { shown.append(section); }
    void ShowModal() override
    {
        shown.append(-1);
        if (whileShown)
            whileShown();
    }
    void sectionsGone(SectionsGone how) override { told.append(how); }
};

TEST_F(TimelineEditorTest, SectionEditorsOpenByTypeThroughTheirRegistry)
{
    // The messages the editor shows are read back from dialogs.
    ScriptedDialogs dialogs;
    RecordingEditor camera;
    // Only Camera has a registered editor, and its factory returns the same recording editor each
    // time.
    SectionEditors::setEditor(classSections::Camera, [&camera] { return &camera; });
    sections().Create(classSections::Camera, 0, 0, 1); // 3
    sections().Create(classSections::Custom, 0, 0, 1); // 4
    sections().Create(9, 0, 0, 1); // 5

    // Opening row 3 inits the camera editor with that row and then shows it modally.
    editor.OpenSectionEditor(3);
    EXPECT_EQ(camera.shown, (QList<int> { 3, -1 }));
    editor.OpenSectionEditor(4);
    // Rows 4, 5 and A have no registered editor; between them they produce the two messages below,
    // and none of them reaches the camera editor.
    editor.OpenSectionEditor(5);
    editor.OpenSectionEditor(A); // no colour fader editor yet: said, not pretended
    // A window may ask for a row that is gone by now: there is nothing to open.
    editor.OpenSectionEditor(6);
    editor.OpenSectionEditor(-1);
    EXPECT_EQ(dialogs.messages,
              (QStringList { "Element 5 is not still implemented",
                             "Element 0 is not still implemented" }));
    EXPECT_EQ(camera.shown.size(), 2);
    SectionEditors::setEditor(classSections::Camera, {});
}

// Backspace while an editor is open tells it, so that it closes if its section went; an editor
// of another project, or one closed, hears nothing.
TEST_F(TimelineEditorTest, SectionsDeletedUnderAnOpenEditorAreToldToItOnly)
{
    using Gone = SectionEditor::SectionsGone;
    RecordingEditor fader;
    SectionEditors::setEditor(classSections::ColorFader, [&fader] { return &fader; });
    const classDemo other;
    // Everything in whileShown runs while A's editor is inside ShowModal, so the editor counts as
    // open there.
    fader.whileShown = [&] {
        editor.Event_KeyDown(QStringLiteral("\b")); // nothing selected: nothing deleted
        // A notice for another project does not reach this editor.
        SectionEditors::sectionsGone(other, Gone::TableReadAnew);
        EXPECT_EQ(fader.told, QList<Gone> {});
        select({ C, B });
        // Deleting B and C tells the open editor Deleted once, even though its own section A
        // remains.
        editor.Event_KeyDown(QStringLiteral("\b"));
        EXPECT_EQ(fader.told, QList<Gone> { Gone::Deleted });
        SectionEditors::sectionsGone(*demo, Gone::TableReadAnew);
    };
    // Opening A runs whileShown and returns when it ends, after which the editor counts as closed.
    editor.OpenSectionEditor(A);
    EXPECT_EQ(fader.told, (QList<Gone> { Gone::Deleted, Gone::TableReadAnew }));

    // With the editor closed, neither a deletion nor a table reload reaches it.
    select({ A });
    editor.Event_KeyDown(QStringLiteral("\b"));
    SectionEditors::sectionsGone(*demo, Gone::TableReadAnew);
    EXPECT_EQ(fader.told.size(), 2);
    // Clearing the registration keeps this editor from reaching later tests.
    SectionEditors::setEditor(classSections::ColorFader, {});
}

} // namespace
