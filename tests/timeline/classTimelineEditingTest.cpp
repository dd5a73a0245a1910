/*
 * Drives a classTimeline canvas with Qt mouse and key events built by hand, over EditingFixture's
 * three sections A, B and C. Each test checks the section model, the selection, the messages
 * sent() reports for the engines and the signals TimelineTestHost records. The x coordinates
 * follow 25 px per second with 0 s at x 16, as the tests' own numbers fix: the end marker at 15 s
 * sits at x 391, and a ruler press at x 300 reads 11.36 s. KeysDuringGestures puts the canvas in a
 * main window with the menu bar, so shortcuts reach it. It then compares a gesture cut short by a
 * key with the same gesture released first.
 */
#include "TimelineTestHost.h"
#include "editing/CopyPaste.h"
#include "editing/EditingFixture.h"
#include "scripts/SectionBlocks.h"

#include "support/ScriptedDialogs.h"
#include "timeline/classTimeline.h"
#include "timeline/wndElementSubdivide.h"
#include "uikit/MenuRouter.h"
#include "uikit/mnuMain.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// The canvas driven by Qt's own mouse and key events, on the three sections of EditingFixture.
class classTimelineEditingTest : public EditingFixture
{
protected:
    // setClock hands the canvas the fixture's now, so tests decide how much time passes between
    // clicks. The final sent() drops whatever was sent before the test body, so each test starts
    // hearing nothing.
    classTimelineEditingTest()
    {
        canvas.resize(501, 219);
        canvas.setToolPalette(tools);
        canvas.setClock([this] { return now; });
        canvas.init(demo);
        sent();
    }

    // The button that changed is NoButton for a move and LeftButton otherwise; held is what is
    // still down, so every release call passes Qt::NoButton explicitly.
    void mouse(QEvent::Type type,
               int x,
               int y,
               Qt::KeyboardModifiers keys = {},
               Qt::MouseButtons held = Qt::LeftButton)
    {
        const QPointF p(x, y);
        QMouseEvent event(type,
                          p,
                          canvas.mapToGlobal(p),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held,
                          keys);
        QApplication::sendEvent(&canvas, &event);
    }
    // The press, a move to the integer midpoint, a move to the end and the release give the canvas
    // two move steps per drag, which is why a moving drag records DragSections twice.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        mouse(QEvent::MouseButtonPress, from.x(), from.y(), keys);
        mouse(QEvent::MouseMove, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2, keys);
        mouse(QEvent::MouseMove, to.x(), to.y(), keys);
        mouse(QEvent::MouseButtonRelease, to.x(), to.y(), keys, Qt::NoButton);
    }

    classTimeline canvas;
    // Declared after canvas, so the timeline already exists when the host connects to it.
    TimelineTestHost host { canvas };
};

// The press at (50, 20) lands 1.36 s in, on A in layer 0, and replaces the earlier selection of B.
// 50 px right is 2 s and 16 px down reaches layer 1, so A goes from 1 s to 3 s. The engines hear a
// single push, for section 10 at 3 s to 5 s, at release.
TEST_F(classTimelineEditingTest, ADragMovesTheSelectionAndTheReleaseTellsTheEngines)
{
    canvas.AddSectionToSelection(B);
    host.take();
    drag({ 50, 20 }, { 100, 36 });
    EXPECT_EQ(sections().GetStartTime(A), 3.0f);
    EXPECT_EQ(sections().GetLayer(A), 1);
    EXPECT_EQ(canvas.GetNumSelectedSections(), 1);
    EXPECT_EQ(sent(), push(10, 3, 5, 1));
    EXPECT_EQ(host.take(),
              (QStringList { "SelectionCleared",
                             "EditSection(-1)",
                             "AddSectionToSelection",
                             "DragSections",
                             "DragSections" }));
}

TEST_F(classTimelineEditingTest, AltOrCtrlDragDuplicatesAndMovesTheOriginals)
{
    for (Qt::KeyboardModifier option : { Qt::AltModifier, Qt::ControlModifier }) {
        SCOPED_TRACE(option);
        canvas.ClearSelection();
        canvas.AddSectionToSelection(A);
        const int copy = sections().Count();
        const float start = sections().GetStartTime(A);
        // The press lands 50 + 25 * (start - 1), which is 0.36 s into A wherever the previous run
        // left it: A starts at 1 s on the Alt run and at 3 s on the Ctrl run. The copy is appended
        // at row copy with the old start, and the original moves 50 px, or 2 s.
        mouse(QEvent::MouseButtonPress, 50 + int(25 * (start - 1)), 20, option);
        mouse(QEvent::MouseMove, 100 + int(25 * (start - 1)), 20, option);
        mouse(QEvent::MouseButtonRelease, 100 + int(25 * (start - 1)), 20, option, Qt::NoButton);
        ASSERT_EQ(sections().Count(), copy + 1);
        EXPECT_EQ(sections().GetStartTime(copy), start);
        EXPECT_EQ(sections().GetStartTime(A), start + 2);
        // The copy is announced with its script before the moved original's push.
        EXPECT_EQ(sent(),
                  QStringList { "section::new::" + SectionBlocks::GetScript(sections(), copy) }
                      + push(10, start + 2, start + 4, 0));
    }
}

TEST_F(classTimelineEditingTest, AltOrCtrlOnTheRulerSetsTheEnginesTime)
{
    for (Qt::KeyboardModifier option : { Qt::AltModifier, Qt::ControlModifier }) {
        // A zero-length drag on the ruler at x 300 reads (300 - 16) / 25 = 11.36 s. It moves only
        // the engines' time, and the project end stays at 20 s on both runs.
        drag({ 300, 5 }, { 300, 5 }, option);
        EXPECT_EQ(sent(), QStringList { "command::currentTime::11.36" });
        EXPECT_EQ(demo->demoEndTime, 20.0f);
    }
}

TEST_F(classTimelineEditingTest, DoubleClickOpensTheEditor)
{
    // What Qt delivers for a double click: the second press comes as a double-click event.
    mouse(QEvent::MouseButtonPress, 120, 40);
    mouse(QEvent::MouseButtonRelease, 120, 40, {}, Qt::NoButton);
    // A single click on B, row 1 at 4.16 s, does not open the editor.
    EXPECT_FALSE(host.take().contains("EditSection(1)"));
    now += 400000;
    mouse(QEvent::MouseButtonPress, 120, 40);
    mouse(QEvent::MouseButtonDblClick, 120, 40);
    mouse(QEvent::MouseButtonRelease, 120, 40, {}, Qt::NoButton);
    const QStringList events = host.take();
    EXPECT_TRUE(events.contains("EditSection(1)")) << events.join(", ").toStdString();

    // A drawing double-clicked: one section tried, not two.
    tools.tool = classSections::Sound;
    mouse(QEvent::MouseButtonPress, 300, 84);
    mouse(QEvent::MouseButtonDblClick, 300, 84);
    mouse(QEvent::MouseMove, 350, 84);
    mouse(QEvent::MouseButtonRelease, 350, 84, {}, Qt::NoButton);
    // Three sections plus the one drawn: the double-click between press and release must not start
    // a second drawing.
    EXPECT_EQ(sections().Count(), 4);
}

TEST_F(classTimelineEditingTest, APressWithoutTheLastReleaseEndsThatGestureFirst)
{
    tools.tool = classSections::Camera;
    mouse(QEvent::MouseButtonPress, 300, 84);
    // The release is lost; the empty drawing is dropped when the next press comes, and the
    // engines, which never heard of it, hear nothing.
    mouse(QEvent::MouseButtonPress, 50, 20);
    mouse(QEvent::MouseButtonRelease, 50, 20, {}, Qt::NoButton);
    // The press without a release never adds a section, and the second press leaves the count at
    // three.
    EXPECT_EQ(sections().Count(), 3);
    EXPECT_EQ(sent(), QStringList {});
}

TEST_F(classTimelineEditingTest, ToolsDrawThroughTheCanvas)
{
    // From x 300 to 350 at y 84 is empty space, 11.36 s to 13.36 s.
    tools.tool = classSections::Background;
    drag({ 300, 84 }, { 350, 84 });
    ASSERT_EQ(sections().Count(), 4);
    EXPECT_EQ(sections().GetType(3), classSections::Background);
    // The palette goes back to Pointer after one drawing.
    EXPECT_EQ(tools.tool, ToolPalette::Pointer);
    EXPECT_EQ(sent(), QStringList { "section::new::" + SectionBlocks::GetScript(sections(), 3) });
}

TEST_F(classTimelineEditingTest, KeysDeleteTheSelectionOrGoToTheEngines)
{
    canvas.AddSectionToSelection(C);
    canvas.AddSectionToSelection(A);
    QTest::keyClick(&canvas, Qt::Key_Backspace);
    // C is selected before A, yet the deletes go out as 10 and then 12, and only B (11) is left.
    EXPECT_EQ(sections().IDs, QList<int> { 11 });
    EXPECT_EQ(sent(), (QStringList { "section::delete::10", "section::delete::12" }));
    QTest::keyClick(&canvas, Qt::Key_Space);
    // With no gesture going, Space goes to the engines as play.
    EXPECT_EQ(sent(), QStringList { "command::play" });
}

TEST_F(classTimelineEditingTest, SubdivideOpensTheDialogOnTheFirstSelectedSection)
{
    canvas.AddSectionToSelection(C);
    canvas.AddSectionToSelection(A);
    // The action returns false and empties the canvas's selection; the dialog opens on C, the
    // first selected, though A was added after it.
    EXPECT_FALSE(canvas.editor()._ElementsSubdivide_Action());
    EXPECT_EQ(canvas.GetNumSelectedSections(), 0);
    QPointer<wndElementSubdivide> dialog = wndElementSubdivide::instance();
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    // C (8 s to 10 s) became two pieces; A is untouched.
    ASSERT_EQ(sections().Count(), 4);
    // Rows 2 and 3 are C's pieces: the first starts at C's 8 s and the last ends at its 10 s.
    EXPECT_EQ(sections().GetStartTime(2), 8.0f);
    EXPECT_EQ(sections().GetEndTime(3), 10.0f);
    EXPECT_EQ(sections().GetStartTime(A), 1.0f);
    delete dialog;
}

// The dialog stays open beside the timeline: what is selected meanwhile stays selected when its
// OK deletes the subdivided section, and rows shift.
TEST_F(classTimelineEditingTest, ASelectionMadeWhileSubdivideIsOpenFollowsItsSections)
{
    canvas.AddSectionToSelection(A);
    canvas.editor()._ElementsSubdivide_Action();
    canvas.AddSectionToSelection(C);
    QPointer<wndElementSubdivide> dialog = wndElementSubdivide::instance();
    QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    ASSERT_EQ(sections().IDs, (QList<int> { 11, 12, 13, 14 }));
    sent();
    // The dialog was opened on A, so OK drops id 10 and appends pieces 13 and 14. C shifts from
    // row 2 to row 1, and the selection, kept by row, must follow it.
    EXPECT_EQ(canvas.GetSelectedSectionID(0), 1);
    // x 230 is 8.56 s, inside C on layer 2; 25 px right is 1 s, so C runs 9 s to 11 s.
    drag({ 230, 55 }, { 255, 55 });
    EXPECT_EQ(sections().GetStartTime(1), 9.0f);
    EXPECT_EQ(sent(), push(12, 9, 11, 2));
    delete dialog;
}

TEST_F(classTimelineEditingTest, TheMenuBarReachesTheFocusedCanvasByItemName)
{
    // In a window of its own, as in the project window: the window is the router's next level.
    QWidget window;
    canvas.setParent(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    canvas.setFocus();
    // The wait lets the focus change arrive before the router looks for the focused widget.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == &canvas; }));
    MenuRouter &router = MenuRouter::instance();
    // Select All and Subdivide are never consumed, so the window and the application get them too.
    EXPECT_FALSE(router.dispatch("EditSelectAll"));
    EXPECT_EQ(canvas.GetNumSelectedSections(), 3);
    // Copy and Paste are consumed; pasting three copies makes six sections.
    EXPECT_TRUE(router.dispatch("EditCopy"));
    EXPECT_TRUE(router.dispatch("EditPaste"));
    EXPECT_EQ(sections().Count(), 6);
    EXPECT_FALSE(router.dispatch("ElementsToggleEnable"));
    // The toggle goes out for 13, 14 and 15, the pasted copies, so the paste left them selected.
    EXPECT_EQ(sent(), QStringList { "section::toggle::13,14,15," });
    // canvas is a fixture member, so it must leave the local window before the window's destructor
    // deletes its children.
    canvas.setParent(nullptr);
}

// The canvas in a window that carries the menu bar, as in the project window, so that the
// menu items' shortcuts reach it.
class KeysDuringGestures : public EditingFixture
{
protected:
    KeysDuringGestures()
    {
        // setCentralWidget below gives the window ownership of the canvas, which is why canvas is
        // created with new and is not a member object.
        window.setMenuBar(mnuMain::instance().buildMenuBar(&window));
        canvas = new classTimeline;
        canvas->setFixedSize(501, 219);
        window.setCentralWidget(canvas);
        canvas->setToolPalette(tools);
        canvas->setClock([this] { return now; });
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Empties the clipboard that start() fills, so it does not carry into the next test.
    ~KeysDuringGestures() override { CopyPaste::Clear(); }

    // One row of the gesture table: the tool to hold, the modifiers kept through the gesture,
    // where the press lands and where the moves end.
    struct Gesture
    {
        const char *what;
        int tool;
        Qt::KeyboardModifiers keys;
        QPoint press, to;
    };

    // The three sections of EditingFixture with A selected, C on the clipboard, the end marker
    // at 15 s (x 391) and the canvas focused in the active window.
    void start(const Gesture &gesture)
    {
        // Each run rebuilds the project and inits the canvas again, so the released run and the
        // interrupted run of a pair start alike.
        startProject();
        demo->demoEndTime = 15.0f;
        canvas->init(demo);
        canvas->ClearSelection();
        canvas->AddSectionToSelection(A);
        CopyPaste::CopySections({ C }, sections());
        tools.tool = gesture.tool;
        // No double click with a release of the run before.
        now += 10000000;
        canvas->setFocus();
        // Menu enabling is refreshed after the selection and clipboard change, so the shortcut
        // commands see the current state.
        MenuRouter::instance().updateEnabling();
        sent();
    }

    void mouse(QEvent::Type type, QPoint p, Qt::KeyboardModifiers keys)
    {
        // Unlike the other fixture's helper, held follows the event type: LeftButton for press and
        // move, NoButton for release.
        QMouseEvent event(type,
                          QPointF(p),
                          canvas->mapToGlobal(QPointF(p)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          keys);
        QApplication::sendEvent(canvas, &event);
    }

    // A key, and the menu command of its shortcut, which runs from the event loop.
    void keyClick(Qt::Key key, Qt::KeyboardModifiers keys)
    {
        QTest::keyClick(canvas, key, keys);
        QCoreApplication::processEvents();
    }

    void pressAndMove(const Gesture &g)
    {
        mouse(QEvent::MouseButtonPress, g.press, g.keys);
        mouse(QEvent::MouseMove, (g.press + g.to) / 2, g.keys);
        mouse(QEvent::MouseMove, g.to, g.keys);
    }

    // What the user sees, one line per section, then the selection, the project and the tool.
    std::string state()
    {
        // Sections are listed in row order with their IDs, and selected rows are printed as IDs,
        // so two runs compare as plain text.
        QStringList lines;
        const classSections &s = sections();
        for (int i = 0; i < s.Count(); ++i)
            lines.append(QStringLiteral("section %1: type %2, %3 s to %4 s, layer %5, %6")
                             .arg(s.GetID(i))
                             .arg(s.GetType(i))
                             .arg(s.GetStartTime(i))
                             .arg(s.GetEndTime(i))
                             .arg(s.GetLayer(i))
                             .arg(s.GetVisibility(i) ? "enabled" : "disabled"));
        QStringList selected;
        for (int row = 0; row < canvas->GetNumSelectedSections(); ++row)
            selected.append(QString::number(s.GetID(canvas->GetSelectedSectionID(row))));
        lines.append(QStringLiteral("selected: ") + selected.join(u','));
        lines.append(QStringLiteral("project %1 s to %2 s, %3 px/s, tool %4")
                         .arg(demo->demoStartTime)
                         .arg(demo->demoEndTime)
                         .arg(canvas->pixelsPerSecond())
                         .arg(tools.tool));
        return lines.join(u'\n').toStdString();
    }
    // What the engines heard since the last look.
    static std::string heard() { return sent().join(u'\n').toStdString(); }

    QMainWindow window;
    classTimeline *canvas = nullptr;
    ScriptedDialogs dialogs;
};

TEST_F(KeysDuringGestures, AKeyEndsTheGestureFirstAndTheRestOfThePressDoesNothing)
{
    const int pointer = ToolPalette::Pointer, disable = ToolPalette::Disable;
    const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    // Every row of the gesture table.
    const Gesture gestures[] = {
        { "corner", pointer, none, { 5, 5 }, { 30, 40 } },
        { "ruler with Option", pointer, alt, { 300, 5 }, { 350, 5 } },
        { "ruler", pointer, none, { 300, 5 }, { 350, 5 } },
        { "start marker", pointer, none, { 18, 5 }, { 60, 5 } },
        { "end marker", pointer, none, { 391, 5 }, { 420, 5 } },
        { "rubber band", pointer, none, { 300, 100 }, { 30, 20 } },
        { "drawing on empty space", classSections::Sound, none, { 300, 84 }, { 350, 84 } },
        { "disable tool on empty space", disable, none, { 300, 100 }, { 320, 100 } },
        { "duplicate", pointer, alt, { 50, 20 }, { 100, 36 } },
        { "move", pointer, none, { 120, 40 }, { 170, 56 } },
        { "move across layers", pointer, shift, { 50, 20 }, { 80, 52 } },
        { "drawing tool on a section", classSections::Camera, none, { 50, 20 }, { 80, 20 } },
        { "disable tool on a section", disable, none, { 50, 20 }, { 60, 20 } },
    };
    struct Key
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers keys;
    };
    const Key keys[] = {
        { "Backspace", Qt::Key_Backspace, none },
        { "Select All", Qt::Key_A, Qt::ControlModifier },
        { "Paste", Qt::Key_V, Qt::ControlModifier },
        { "Toggle Enable", Qt::Key_D, Qt::ControlModifier },
        { "Space", Qt::Key_Space, none },
    };
    // Thirteen gestures times five keys. Each pair runs twice from start(): once released where
    // the moves ended and then keyed, to get the expected state and messages, and once keyed while
    // the button is still down.
    for (const Gesture &g : gestures) {
        for (const Key &k : keys) {
            SCOPED_TRACE(testing::Message() << k.what << " during " << g.what);
            // The key right after a release where the mouse was.
            start(g);
            pressAndMove(g);
            mouse(QEvent::MouseButtonRelease, g.to, none);
            keyClick(k.key, k.keys);
            const std::string expected = state(), expectedHeard = heard();

            start(g);
            pressAndMove(g);
            keyClick(k.key, k.keys);
            EXPECT_EQ(state(), expected);
            EXPECT_EQ(heard(), expectedHeard);
            // Once the key has ended the gesture, no section is still held by it.
            EXPECT_LT(canvas->GetInUseSection(), 0);

            // The rest of the press, moved 40 px right and 16 px down and then released, must
            // change nothing and send nothing.
            mouse(QEvent::MouseMove, g.to + QPoint(40, 16), g.keys);
            mouse(QEvent::MouseButtonRelease, g.to + QPoint(40, 16), g.keys);
            EXPECT_EQ(state(), expected);
            EXPECT_EQ(heard(), "");
        }
    }
}

} // namespace
