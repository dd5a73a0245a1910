/*
 * Exercises the tools palette window: which tool button is lit, the tool ID it reports, the
 * picture each button shows when normal, hovered or selected, its help texts, and whether it
 * floats above other windows. The fixture opens the palette through wndTools::instance and holds
 * it in a QPointer, so a test that closes the palette leaves a null pointer and the destructor's
 * delete does nothing. Buttons are looked up by object name. lit counts how many of the nine
 * working buttons are selected, which the tests expect to be one or zero.
 */
#include "timeline/wndTools.h"
#include "support/ScriptedDialogs.h"
#include "timeline/cnvTool.h"
#include "uikit/BundlePictures.h"

#include <QDialog>
#include <QEnterEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The nine buttons that select a tool; the placeholder buttons checked below are disabled and are
// not in this list.
const char *const workingButtons[]
    = { "btnPointer", "btnDisable", "btnColorFader", "btnSound", "btnBackground",
        "btnCamera",  "btn3Dimage", "btn2Dimage",    "btnManual" };

// Two pixmaps match only when they share a cache key; a null picture never matches, so a missing
// icon fails the check instead of comparing equal to an empty face.
bool sameFace(const QPixmap &face, const QPixmap &picture)
{
    return !picture.isNull() && face.cacheKey() == picture.cacheKey();
}

class wndToolsTest : public testing::Test
{
protected:
    wndToolsTest() { palette = wndTools::instance(); }
    // Deleting through the QPointer does nothing once the palette is gone, as after close in the
    // reopen test.
    ~wndToolsTest() override { delete palette; }

    cnvTool *button(const char *name) const { return palette->button(QLatin1String(name)); }

    int lit() const
    {
        int count = 0;
        for (const char *name : workingButtons)
            count += button(name)->Selected ? 1 : 0;
        return count;
    }

    // Enter and leave events are sent straight to the button, so hover changes are tested without
    // moving a real cursor.
    static void enter(cnvTool *b)
    {
        QEnterEvent event(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(b, &event);
    }
    static void leave(cnvTool *b)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(b, &event);
    }

    QPointer<wndTools> palette;
};

TEST_F(wndToolsTest, OpensAsAFloatingToolWindowWithThePointer)
{
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(palette->windowTitle(), "Tools");
    // The palette has a fixed size of 100 by 275, with equal minimum and maximum.
    EXPECT_EQ(palette->size(), QSize(100, 275));
    EXPECT_EQ(palette->minimumSize(), palette->maximumSize());
    EXPECT_EQ(palette->SelectedToolID, -1);
    EXPECT_TRUE(button("btnPointer")->Selected);
    EXPECT_TRUE(sameFace(button("btnPointer")->face(), icoPointerSelected()));
    EXPECT_TRUE(sameFace(button("btnSound")->face(), icoSoundNormal()));
    EXPECT_TRUE(sameFace(button("btnManual")->face(), icoHandNormal()));
    EXPECT_EQ(lit(), 1);
    for (const char *name : { "cnvTool11",
                              "cnvTool6",
                              "genBackground",
                              "cnvTool4",
                              "cnvTool3",
                              "cnvTool5",
                              "cnvTool12",
                              "cnvTool9",
                              "cnvTool14" }) {
        SCOPED_TRACE(name);
        ASSERT_NE(button(name), nullptr);
        EXPECT_FALSE(button(name)->isEnabled());
        EXPECT_TRUE(sameFace(button(name)->face(), icoButtonNormal()));
    }
    EXPECT_EQ(button("btnSound")->geometry(), QRect(34, 230, 32, 25));
    EXPECT_EQ(button("btnBackground")->geometry(), QRect(67, 152, 32, 25));
}

TEST_F(wndToolsTest, OneToolAtATimeAndTheSelectedToolClickedAgainLeavesNone)
{
    struct Step
    {
        const char *click;
        int toolID;
        const char *litButton; // nullptr: none
    };
    // Clicking the selected tool again deselects it, leaving ID -1 with no button lit; clicking
    // the lit Pointer does the same, so -1 stands both for the Pointer and for no tool.
    const Step steps[] = {
        { "btnColorFader", 0, "btnColorFader" },
        { "btnSound", 1, "btnSound" },
        { "btnSound", -1, nullptr },
        { "btnManual", 5, "btnManual" },
        { "btn2Dimage", 6, "btn2Dimage" },
        { "btnDisable", -2, "btnDisable" },
        { "btnPointer", -1, "btnPointer" },
        { "btnPointer", -1, nullptr },
        { "btn3Dimage", 4, "btn3Dimage" },
        { "btnCamera", 3, "btnCamera" },
        { "btnBackground", 2, "btnBackground" },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.click);
        QTest::mouseClick(button(step.click), Qt::LeftButton);
        EXPECT_EQ(palette->SelectedToolID, step.toolID);
        EXPECT_EQ(lit(), step.litButton ? 1 : 0);
        if (step.litButton) {
            EXPECT_TRUE(button(step.litButton)->Selected);
            // The clicked button's own face must follow its state: the selected picture when lit,
            // the normal picture after deselection.
            EXPECT_TRUE(sameFace(button(step.click)->face(), button(step.click)->icoSelected));
        } else {
            EXPECT_TRUE(sameFace(button(step.click)->face(), button(step.click)->icoNormal));
        }
    }
    // A disabled placeholder takes no click.
    QTest::mouseClick(button("cnvTool3"), Qt::LeftButton);
    // The ID stays 2, left from the last step, Background.
    EXPECT_EQ(palette->SelectedToolID, 2);
}

TEST_F(wndToolsTest, HoverShowsTheOverPictureAndLeavingShowsTheState)
{
    cnvTool *camera = button("btnCamera");
    // Hovering shows the over picture, and leaving restores the picture for the current state.
    enter(camera);
    EXPECT_TRUE(sameFace(camera->face(), icoCameraOver()));
    leave(camera);
    EXPECT_TRUE(sameFace(camera->face(), icoCameraNormal()));

    enter(camera);
    QTest::mouseClick(camera, Qt::LeftButton);
    EXPECT_TRUE(sameFace(camera->face(), icoCameraSelected())); // still over it
    leave(camera);
    // Once selected, leaving shows the selected picture, while hovering again replaces it with the
    // over picture.
    EXPECT_TRUE(sameFace(camera->face(), icoCameraSelected()));
    enter(camera);
    EXPECT_TRUE(sameFace(camera->face(), icoCameraOver()));

    // Pressed on the button, released elsewhere: still a click.
    cnvTool *sound = button("btnSound");
    // The release at (200, 300) lies outside the button, yet Sound still becomes the tool.
    QTest::mousePress(sound, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(sound, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(palette->SelectedToolID, 1);
}

TEST_F(wndToolsTest, HelpTags)
{
    // helpTag is static, so the texts are checked without going through the palette; each tooltip
    // is the same text converted to rich text, and no text ends in a newline.
    EXPECT_EQ(wndTools::helpTag("btnSound"),
              "Sound Tool\n\nThis element is intended to add a music track supporting mp3, ogg, "
              "mod and xm file formats");
    EXPECT_TRUE(wndTools::helpTag("btn2Dimage").endsWith("U, J: Scale\nI, K: Rotate"));
    EXPECT_EQ(wndTools::helpTag("genBackground"),
              "Background\n\nThis section covers entirely the layer with a blended image.");
    for (const char *name : { "btnColorFader",
                              "btnSound",
                              "btnBackground",
                              "btnCamera",
                              "btn3Dimage",
                              "btn2Dimage",
                              "btnManual",
                              "genBackground" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(wndTools::helpTag(name).endsWith('\n'));
        EXPECT_EQ(button(name)->toolTip(), Qt::convertFromPlainText(wndTools::helpTag(name)));
    }
    // The Pointer, Disable and placeholder buttons carry no tooltip.
    for (const char *name : { "btnPointer", "btnDisable", "cnvTool3" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(button(name)->toolTip().isEmpty());
    }
}

TEST_F(wndToolsTest, ToolIDsByButtonName)
{
    // ScriptedDialogs collects the messages the code shows, so the invalid name below is checked
    // without a dialog blocking the test.
    ScriptedDialogs dialogs;
    EXPECT_EQ(palette->GetIDfromName("btn2Dimage"), 6);
    EXPECT_EQ(palette->GetIDfromName("btnManual"), 5);
    EXPECT_EQ(palette->GetIDfromName("btnDisable"), -2);
    EXPECT_EQ(palette->GetIDfromName("btnPointer"), -1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // An unknown name returns 0, the ColorFader's ID, and reports the name in a message; known
    // names raise none.
    EXPECT_EQ(palette->GetIDfromName("cnvTool3"), 0);
    EXPECT_EQ(dialogs.messages, QStringList { "GetIDfromName:\n\nInvalid name: cnvTool3" });
}

TEST_F(wndToolsTest, TheTimelinesPaletteReopensAClosedOneAndReturnsToThePointer)
{
    // SharedToolPalette reports the palette's selected tool and can return the palette to the
    // Pointer.
    SharedToolPalette tools;
    QTest::mouseClick(button("btnSound"), Qt::LeftButton);
    EXPECT_EQ(tools.SelectedToolID(), 1);
    tools.returnToPointer();
    EXPECT_EQ(palette->SelectedToolID, -1);
    EXPECT_TRUE(button("btnPointer")->Selected);
    EXPECT_FALSE(button("btnSound")->Selected);
    EXPECT_TRUE(sameFace(button("btnPointer")->face(), icoPointerSelected()));

    QTest::mouseClick(button("btnCamera"), Qt::LeftButton);
    palette->close(); // closing ends the palette
    // Deferred deletes are delivered here, so the closed palette is actually destroyed and the
    // QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(palette.isNull());
    // With no palette open the shared palette reports -1, and instance then opens a new palette
    // with the Pointer selected.
    EXPECT_EQ(tools.SelectedToolID(), -1);
    palette = wndTools::instance();
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(button("btnPointer")->Selected);
}

TEST_F(wndToolsTest, FloatsAboveThePlainWindowsWhileOneOfThemHasTheFocus)
{
    // Reads the stay-on-top flag from the native window; the tests expect this flag to change as
    // focus moves between windows.
    const auto above
        = [this] { return palette->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
    // Shows and activates a window, then waits until it becomes active; the ASSERTs below fail the
    // test if it never does.
    const auto bringToFront = [](QWidget &window) {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    };
    QWidget document;
    QDialog dialog;
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));

    ASSERT_TRUE(bringToFront(document));
    EXPECT_TRUE(above());
    // A menu opened from the document window leaves the palette where it is.
    menu.popup(document.mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_TRUE(above());
    menu.close();
    // The program's dialogs come in front of it.
    ASSERT_TRUE(bringToFront(dialog));
    // An active dialog clears the flag, and focus returning to the document window or to the
    // palette itself sets it again.
    EXPECT_FALSE(above());
    ASSERT_TRUE(bringToFront(document));
    EXPECT_TRUE(above());
    ASSERT_TRUE(bringToFront(dialog));
    ASSERT_TRUE(bringToFront(*palette));
    EXPECT_TRUE(above());
}

} // namespace
