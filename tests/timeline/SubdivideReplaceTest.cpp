/*
 * Tests drive the subdivide and replace dialogs of the timeline through their child widgets on top
 * of EditingFixture, which supplies the demo, its sections table, the timeline editor, the
 * selection and the messages sent to the engines. Each dialog is taken from instance() and bound
 * by init() to a demo and either a section row or a timeline, whose selection it searches, before
 * its buttons act. ScriptedDialogs records the count message each replace reports. RealBoxDialogs
 * is used where a real modal box has to run its own event loop. sent() is called on its own
 * between steps so that each check sees only the messages of the step it tests.
 */
#include "editing/EditingFixture.h"
#include "scripts/SectionBlocks.h"

#include "support/RealBoxDialogs.h"
#include "support/ScriptedDialogs.h"
#include "timeline/wndElementSubdivide.h"
#include "timeline/wndReplace.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

// Adds a fourth section, D, to the fixture's rows and keeps the subdivide dialog in a QPointer
// that empties itself if the dialog is deleted, so the destructor's delete then gets null.
class SubdivideTest : public EditingFixture
{
protected:
    SubdivideTest()
    {
        // D: a custom section, 2 s to 12 s on layer 3, with its element and script; ID 13.
        const int d = sections().Create(classSections::Custom, 3, 2.0f, 12.0f);
        sections().SetString(d, 1, "Flames");
        sections().SetString(d, 2, "render()");
        sections().SetBlending(d, 1, 4);
        // D starts disabled so that the split can be seen to carry the flag into every piece.
        sections().SetVisibility(d, false);
        // Taken before init, so the count arrows can be clicked before the dialog is shown.
        dialog = wndElementSubdivide::instance();
    }
    ~SubdivideTest() override { delete dialog; }

    void arrow(const char *name)
    {
        QTest::mouseClick(dialog->findChild<QToolButton *>(name), Qt::LeftButton);
    }
    QString shown() const { return dialog->findChild<QLabel *>("lblElementsNum")->text(); }
    void press(const char *name)
    {
        QTest::mouseClick(dialog->findChild<QPushButton *>(name), Qt::LeftButton);
    }

    // D is the row Create returned after the fixture's three rows; CancelChangesNothing counts
    // four.
    static constexpr int D = 3;
    QPointer<wndElementSubdivide> dialog;
};

TEST_F(SubdivideTest, TheCountStepsByOneAndNeverBelowTwo)
{
    EXPECT_EQ(shown(), "2");
    arrow("btnDown");
    EXPECT_EQ(shown(), "2");
    for (int i = 0; i < 5; ++i)
        arrow("btnUp");
    EXPECT_EQ(shown(), "7");
    arrow("btnDown");
    EXPECT_EQ(shown(), "6");
    EXPECT_EQ(dialog->windowTitle(), "Subdivide Element");
    // The title and fixed size are checked along with the count.
    EXPECT_EQ(dialog->size(), QSize(313, 85));
}

TEST_F(SubdivideTest, SplitsIntoEqualPiecesThatReachTheEnginesThenDeletesTheSection)
{
    // Two ups from 2 make four pieces. D spans 2 s to 12 s, so each piece is 10 / 4 = 2.5 s long
    // and they start at 2, 4.5, 7 and 9.5.
    arrow("btnUp");
    arrow("btnUp");
    dialog->init(demo, D);
    EXPECT_TRUE(dialog->isVisible());
    press("btnOK");

    // Four pieces are added and D is removed. The pieces take rows 3 to 6, D's old row onwards,
    // with IDs 14 to 17 after D's 13.
    ASSERT_EQ(sections().Count(), 3 + 4);
    const float starts[] = { 2.0f, 4.5f, 7.0f, 9.5f };
    QStringList expected;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const int piece = 3 + k;
        EXPECT_EQ(sections().GetStartTime(piece), starts[k]);
        EXPECT_EQ(sections().GetEndTime(piece), starts[k] + 2.5f);
        EXPECT_EQ(sections().GetLayer(piece), 3);
        EXPECT_EQ(sections().GetType(piece), classSections::Custom);
        EXPECT_EQ(sections().GetString(piece, 1), "Flames");
        EXPECT_EQ(sections().GetString(piece, 2), "render()");
        EXPECT_EQ(sections().GetBlending(piece, 1), 4);
        // D is disabled, and so is every piece: the engines play none of them.
        EXPECT_FALSE(sections().GetVisibility(piece));
        // The disabled flag also appears in the script block itself, with CR LF line ends.
        EXPECT_TRUE(SectionBlocks::GetScript(sections(), piece).contains("\r\nenabled 0\r\n"));
        EXPECT_EQ(sections().GetID(piece), 14 + k);
        // Each piece is announced with its whole script, in row order. Only after all four comes
        // D's deletion, by its ID.
        expected.append("section::new::" + SectionBlocks::GetScript(sections(), piece));
    }
    expected.append("section::delete::13");
    EXPECT_EQ(sent(), expected);
    // Either the dialog deleted itself after OK or it is hidden; both pass.
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

TEST_F(SubdivideTest, TheLastPieceEndsWhereTheSummedLengthsEnd)
{
    // D becomes 0 s to 1 s, and eight ups make ten pieces of 0.1 s. Summing 0.1f ten times in
    // float gives one float step above 1.0, and the last piece ends there, not at D's stored end.
    sections().SetStartTime(D, 0.0f);
    sections().SetEndTime(D, 1.0f);
    for (int i = 0; i < 8; ++i)
        arrow("btnUp");
    dialog->init(demo, D);
    press("btnOK");
    // Ten pieces at rows 3 to 12, so row 12 is the last one.
    ASSERT_EQ(sections().Count(), 3 + 10);
    EXPECT_EQ(sections().GetEndTime(12), std::nextafter(1.0f, 2.0f));
}

TEST_F(SubdivideTest, TheSectionIsFoundByItsIDAndNothingHappensWhenItIsGone)
{
    struct Case
    {
        const char *name;
        std::function<void(int row)> meanwhile;
        bool split;
    };
    // Declared before the cases so that the third case's lambda can reset it by reference.
    std::unique_ptr<TimelineEditor> timeline;
    const Case cases[] = {
        { "a section before it was deleted: its row moved",
          [this](int) { demo->DeleteSection(0); },
          true },
        { "the section was deleted", [this](int row) { demo->DeleteSection(row); }, false },
        { "the timeline that asked is gone", [&timeline](int) { timeline.reset(); }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes a fresh sound section from 2 s to 12 s on layer 3, and keeps its ID to
        // find it afterwards.
        const int row = sections().Create(classSections::Sound, 3, 2.0f, 12.0f);
        const int id = sections().GetID(row);
        timeline = std::make_unique<TimelineEditor>(geometry, selection);
        dialog = wndElementSubdivide::instance();
        // The timeline is handed to init. At OK the section has to be found again, because
        // meanwhile may move or delete its row.
        dialog->init(demo, row, timeline.get());
        c.meanwhile(row);
        const int before = sections().Count();
        // Drops what meanwhile sent, so only what OK sends is checked.
        sent();
        press("btnOK");
        const QStringList messages = sent();
        if (c.split) {
            // The default count of 2 gives two new-section messages, then the original's deletion
            // by ID.
            ASSERT_EQ(messages.size(), 3);
            EXPECT_EQ(messages.last(), "section::delete::" + CStr(id));
            // Two pieces are added and the original is removed: one row more.
            EXPECT_EQ(sections().Count(), before + 1);
            EXPECT_FALSE(sections().IDs.contains(id));
            // The row deleted before it moved the section up one row. The pieces sit at rows
            // before - 1 and before, and still span 2 s to 12 s.
            EXPECT_EQ(sections().GetStartTime(before - 1), 2.0f);
            EXPECT_EQ(sections().GetEndTime(before), 12.0f);
        } else {
            // A deleted section or a destroyed timeline makes OK send nothing and leaves the row
            // count alone.
            EXPECT_EQ(messages, QStringList {});
            EXPECT_EQ(sections().Count(), before);
        }
    }
}

TEST_F(SubdivideTest, CancelChangesNothing)
{
    dialog->init(demo, D);
    press("btnCancel");
    // The fixture's three rows plus D, unsplit.
    EXPECT_EQ(sections().Count(), 4);
    EXPECT_EQ(sent(), QStringList {});
}

// The timeline stays open beside the dialog and is not repainted on a timer: it hears of the
// pieces as soon as they are made, and so do the views that follow it (the canvas, the pane).
TEST_F(SubdivideTest, TheTimelineThatAskedHearsOfThePieces)
{
    QSignalSpy changed(&editor, &TimelineEditor::sectionsChanged);
    dialog->init(demo, D, &editor);
    press("btnOK");
    // One signal for the whole split, not one per piece or per message.
    EXPECT_EQ(changed.size(), 1);
}

// Adds an image section with three string slots and a sound section with one. The replace dialog
// works on whatever the timeline has selected.
class ReplaceTest : public EditingFixture
{
protected:
    ReplaceTest()
    {
        // 2D images: file, path file and a third slot; and a sound with one file.
        image = sections().Create(classSections::Image2D, 0, 12, 14);
        sections().SetString(image, 1, "pool/old/logo.png");
        sections().SetString(image, 2, "paths/old.pth");
        sections().SetString(image, 3, "untouched");
        sound = sections().Create(classSections::Sound, 1, 12, 14);
        // Written in capitals, so that a case-insensitive search would be caught.
        sections().SetString(sound, 1, "OLD/music.ogg");
        dialog = wndReplace::instance();
    }
    ~ReplaceTest() override { delete dialog; }

    // Fills both boxes directly rather than by typing, then clicks Replace.
    void replace(const QString &before, const QString &after)
    {
        dialog->findChild<QPlainTextEdit *>("txtBefore")->setPlainText(before);
        dialog->findChild<QPlainTextEdit *>("txtAfter")->setPlainText(after);
        QTest::mouseClick(dialog->findChild<QPushButton *>("btnReplace"), Qt::LeftButton);
    }

    // The exact update the engines receive for a section: its ID, then its current script.
    QString update(int section)
    {
        return "section::update::" + CStr(sections().GetID(section))
            + "::" + SectionBlocks::GetScript(sections(), section);
    }

    int image = 0;
    int sound = 0;
    QPointer<wndReplace> dialog;
};

TEST_F(ReplaceTest, ReplacesInTheSelectedSectionsAndSendsOneUpdatePerChangedSlot)
{
    ScriptedDialogs dialogs;
    select({ A, image, sound });
    dialog->init(demo, &editor);
    EXPECT_EQ(dialog->windowTitle(), "Scripts Replacing");
    replace("old", "older");

    EXPECT_EQ(sections().GetString(image, 1), "pool/older/logo.png");
    EXPECT_EQ(sections().GetString(image, 2), "paths/older.pth");
    EXPECT_EQ(sections().GetString(image, 3), "untouched");
    EXPECT_EQ(sections().GetString(sound, 1), "OLD/music.ogg"); // letter case counts
    // One update after each changed slot, the second carrying both changes.
    const QStringList messages = sent();
    ASSERT_EQ(messages.size(), 2);
    // The first update goes out right after slot 1 changes, so it still carries slot 2's old path.
    // 13 is the image's ID in this fixture.
    EXPECT_TRUE(messages.at(0).startsWith("section::update::13::[image2D]"));
    EXPECT_TRUE(messages.at(0).contains("paths/old.pth"));
    EXPECT_EQ(messages.at(1), update(image));
    // The count is of changed slots, not sections: two slots in one image give 2.
    EXPECT_EQ(dialogs.messages, QStringList { "2 elements have been modified" });
}

TEST_F(ReplaceTest, CountsAndMessages)
{
    struct Case
    {
        const char *name;
        QString before, after;
        QString message;
        QString imageFile;
    };
    const Case cases[] = {
        { "one slot still says elements",
          "logo",
          "mark",
          "1 elements have been modified",
          "pool/old/mark.png" },
        { "a text replaced by itself still counts",
          "logo",
          "logo",
          "1 elements have been modified",
          "pool/old/logo.png" },
        { "an empty search text matches nothing",
          "",
          "x",
          "0 elements have been modified",
          "pool/old/logo.png" },
        { "an empty replacement deletes",
          "old/",
          "",
          "1 elements have been modified",
          "pool/logo.png" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        // Resets slot 1 because the previous case changed it. A dialog is taken and bound again
        // for each case.
        sections().SetString(image, 1, "pool/old/logo.png");
        select({ image });
        dialog = wndReplace::instance();
        dialog->init(demo, &editor);
        replace(c.before, c.after);
        EXPECT_EQ(dialogs.messages, QStringList { c.message });
        EXPECT_EQ(sections().GetString(image, 1), c.imageFile);
        EXPECT_EQ(sections().GetString(image, 3), "untouched");
        // Drops this case's updates so they do not carry into the next case.
        sent();
    }
}

// A long line pasted into the boxes, which hold it in pieces, is searched for and put in whole.
TEST_F(ReplaceTest, ALongLinePastedIsReplacedWhole)
{
    ScriptedDialogs dialogs;
    // 10000 characters each, pasted with Ctrl+V rather than set directly, so the text enters the
    // boxes as a user's paste does.
    const QString before(10000, u'b'), after(10000, u'a');
    sections().SetString(image, 3, "<" + before + ">");
    select({ image });
    dialog->init(demo, &editor);
    for (const auto &[box, text] :
         { std::pair { "txtBefore", before }, std::pair { "txtAfter", after } }) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(dialog->findChild<QPlainTextEdit *>(box), Qt::Key_V, Qt::ControlModifier);
    }
    QTest::mouseClick(dialog->findChild<QPushButton *>("btnReplace"), Qt::LeftButton);
    EXPECT_TRUE(sections().GetString(image, 3) == "<" + after + ">");
    EXPECT_EQ(dialogs.messages, QStringList { "1 elements have been modified" });
    // Empties the clipboard so the long text does not stay for later tests.
    QGuiApplication::clipboard()->clear();
}

// A search typed in the dialog, a line break by the Return key and each line pasted, meets the
// scripts as the user sees them: a line break matches a line end of any style, the replacement
// takes the line ends of the script it goes into, and a no-break space is no plain space.
TEST_F(ReplaceTest, ALineBreakMatchesEveryLineEndAndEveryOtherCharacterOnlyItself)
{
    // The no-break space, U+00A0, which must not match a plain space.
    const QString nbsp(QChar(0x00A0));
    // The four slots: the 2D image's three and the sound's one.
    const QStringList scripts = {
        "move(1);\r\nturn(2);\r\nend",
        "move(1);\nturn(2);\nend",
        "move(1);\rturn(2);\rend",
        "say(\"a" + nbsp + "b\");\nmove(1);\r\nturn(2);\rsay(\"a b\");\n\nturn(2);\r\n\r\nend",
    };
    struct Case
    {
        const char *name;
        QString before, after;
        QStringList stored;
        const char *message;
    };
    // In the fourth script the line ends run LF, CR LF, CR, LF, LF, CR LF, CR LF: three LF, three
    // CR LF and one CR. The added line in the third case takes LF there. In "CR LF is one line
    // end" the two breaks match the fourth script's CR LF CR LF but not the first script's single
    // CR LF, so only one slot changes.
    const Case cases[] = {
        { "two lines in every style",
          "move(1);\nturn(2);",
          "go();\nspin();",
          { "go();\r\nspin();\r\nend",
            "go();\nspin();\nend",
            "go();\rspin();\rend",
            "say(\"a" + nbsp + "b\");\ngo();\r\nspin();\rsay(\"a b\");\n\nturn(2);\r\n\r\nend" },
          "4 elements have been modified" },
        { "a text replaced by itself leaves every line end",
          "move(1);\nturn(2);",
          "move(1);\nturn(2);",
          scripts,
          "4 elements have been modified" },
        { "more lines than matched take the script's most common end",
          "turn(2);",
          "turn(2);\nwait();",
          { "move(1);\r\nturn(2);\r\nwait();\r\nend",
            "move(1);\nturn(2);\nwait();\nend",
            "move(1);\rturn(2);\rwait();\rend",
            "say(\"a" + nbsp
                + "b\");\nmove(1);\r\nturn(2);\nwait();\rsay(\"a b\");\n\n"
                  "turn(2);\nwait();\r\n\r\nend" },
          "4 elements have been modified" },
        { "a line deleted with its end, CR LF whole",
          "turn(2);\n",
          "",
          { "move(1);\r\nend",
            "move(1);\nend",
            "move(1);\rend",
            "say(\"a" + nbsp + "b\");\nmove(1);\r\nsay(\"a b\");\n\n\r\nend" },
          "4 elements have been modified" },
        { "a line break first",
          "\nend",
          "!",
          { "move(1);\r\nturn(2);!",
            "move(1);\nturn(2);!",
            "move(1);\rturn(2);!",
            "say(\"a" + nbsp + "b\");\nmove(1);\r\nturn(2);\rsay(\"a b\");\n\nturn(2);\r\n!" },
          "4 elements have been modified" },
        { "CR LF is one line end",
          "turn(2);\n\nend",
          "x",
          { scripts[0],
            scripts[1],
            scripts[2],
            "say(\"a" + nbsp + "b\");\nmove(1);\r\nturn(2);\rsay(\"a b\");\n\nx" },
          "1 elements have been modified" },
        { "a no-break space only where one stands",
          "a" + nbsp + "b",
          "c" + nbsp + "d",
          { scripts[0],
            scripts[1],
            scripts[2],
            "say(\"c" + nbsp
                + "d\");\nmove(1);\r\nturn(2);\rsay(\"a b\");\n\nturn(2);\r\n\r\nend" },
          "1 elements have been modified" },
        { "a plain space only where one stands",
          "a b",
          "e",
          { scripts[0],
            scripts[1],
            scripts[2],
            "say(\"a" + nbsp + "b\");\nmove(1);\r\nturn(2);\rsay(\"e\");\n\nturn(2);\r\n\r\nend" },
          "1 elements have been modified" },
        { "letter case counts", "MOVE(1);", "x", scripts, "0 elements have been modified" },
    };
    // Types a text as a user would: it splits on LF, presses Return between pieces and pastes each
    // piece, so every break comes from the key and not from pasted text.
    const auto type = [this](const char *box, const QString &text) {
        auto *field = dialog->findChild<QPlainTextEdit *>(box);
        field->clear();
        field->setFocus();
        const QStringList lines = text.split('\n');
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k > 0)
                QTest::keyClick(field, Qt::Key_Return);
            // An empty piece, as before a leading LF, needs only the Return key.
            if (!lines[k].isEmpty()) {
                QGuiApplication::clipboard()->setText(lines[k]);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        // Every case starts from the same four scripts, because each case rewrites them.
        for (int slot = 1; slot <= 3; ++slot)
            sections().SetString(image, slot, scripts[slot - 1]);
        sections().SetString(sound, 1, scripts[3]);
        select({ image, sound });
        dialog = wndReplace::instance();
        dialog->init(demo, &editor);
        type("txtBefore", c.before);
        type("txtAfter", c.after);
        QTest::mouseClick(dialog->findChild<QPushButton *>("btnReplace"), Qt::LeftButton);
        // In the same slot order as scripts and each case's stored list.
        const QStringList stored = { sections().GetString(image, 1),
                                     sections().GetString(image, 2),
                                     sections().GetString(image, 3),
                                     sections().GetString(sound, 1) };
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(dialogs.messages, QStringList { c.message });
        sent();
    }
    // Leaves no pasted line on the clipboard for later tests.
    QGuiApplication::clipboard()->clear();
}

// A custom section's box shows its name, and the custom pane its script: a change is announced,
// and the timeline and the pane follow it.
TEST_F(ReplaceTest, AChangeIsAnnouncedToTheViewsOfTheSections)
{
    ScriptedDialogs dialogs;
    select({ image });
    QSignalSpy announced(&editor, &TimelineEditor::sectionsChanged);
    dialog->init(demo, &editor);
    replace("nowhere", "x");
    // A search that changes nothing emits no sectionsChanged.
    EXPECT_EQ(announced.size(), 0);
    dialog = wndReplace::instance();
    dialog->init(demo, &editor);
    replace("old", "new");
    // One signal for the change, although it touched two slots.
    EXPECT_EQ(announced.size(), 1);
}

// The dialog may be closed, by a click on Cancel that comes just after the one that answers its
// message, and deleted before the message's event loop returns: it goes, and the message's box
// with it, while the replacement stays done.
TEST_F(ReplaceTest, ClosedWhileItsMessageIsAnsweredItGoes)
{
    // A real modal box, so replace() blocks in the box's event loop until the timer below answers
    // it.
    RealBoxDialogs dialogs;
    select({ image });
    dialog->init(demo, &editor);
    // The zero timer fires inside the message box's event loop, the first one run after the click.
    // With the dialog as context, it does not fire once the dialog is gone.
    QTimer::singleShot(0, dialog, [this] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The box's loop returns only after this slot ends, so Cancel is clicked while the box is
        // still on the stack.
        box->accept();
        QTest::mouseClick(dialog->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
        // Lets pending events run while still inside the box's loop.
        QTest::qWait(0);
    });
    replace("old", "new");
    // By the time replace() returns, the dialog has been deleted.
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(dialogs.shown, QStringList { "2 elements have been modified" });
    // The replacement made before the box stays in place.
    EXPECT_EQ(sections().GetString(image, 1), "pool/new/logo.png");
}

TEST_F(ReplaceTest, DoesNothingOnceTheTimelineIsGone)
{
    ScriptedDialogs dialogs;
    {
        // A timeline of its own, destroyed at the end of the block, so it is gone when Replace is
        // clicked.
        TimelineEditor other(geometry, selection);
        other.setDemo(demo);
        other.AddSectionToSelection(image);
        dialog->init(demo, &other);
    }
    replace("old", "new");
    // Nothing is replaced, no message is shown and nothing is sent.
    EXPECT_EQ(sections().GetString(image, 1), "pool/old/logo.png");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(sent(), QStringList {});
}

using TimelineDialogs = EditingFixture;

// Both dialogs open in the middle of the screen of the window in front, as every window does,
// and stay where the user put them when they are asked for again while open.
TEST_F(TimelineDialogs, OpenInTheMiddleOfTheScreenOfTheWindowInFront)
{
    struct Case
    {
        const char *name;
        std::function<QDialog *()> open;
    };
    const Case cases[] = {
        { "Subdivide",
          [this] {
              wndElementSubdivide *dialog = wndElementSubdivide::instance();
              dialog->init(demo, A);
              return dialog;
          } },
        { "Replace",
          [this] {
              wndReplace *dialog = wndReplace::instance();
              dialog->init(demo, &editor);
              return dialog;
          } },
    };
    // A plain window placed and made active, so that it is the window in front whose screen the
    // dialogs use.
    QWidget project;
    project.setGeometry(40, 30, 500, 300);
    project.show();
    project.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&project));
    // The available area, without the screen's panels, is what the dialogs centre on.
    const QRect area = project.screen()->availableGeometry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QDialog> dialog = c.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const QRect frame = dialog->frameGeometry();
        // One pixel is allowed either way for rounding when halving sizes.
        EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
        // Moves the dialog as a user would. A second open() while it is shown must return the same
        // dialog and keep it there.
        dialog->move(frame.topLeft() + QPoint(25, 15));
        const QPoint moved = dialog->pos();
        EXPECT_EQ(c.open(), dialog.data());
        EXPECT_EQ(dialog->pos(), moved);
        // Deleted before the next case. The project window is activated again so that it is in
        // front once more.
        delete dialog;
        project.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&project));
    }
}

} // namespace
