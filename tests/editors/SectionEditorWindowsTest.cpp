#include "EditorFixture.h"
#include "QStringPrinter.h"
#include "editors/wnd2DImage.h"
#include "editors/wnd3DImage.h"
#include "editors/wndBackground.h"
#include "editors/wndCamera.h"
#include "editors/wndColorFader.h"
#include "editors/wndSound.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SectionEditorWindows, StartHiddenInTheirDesignerFrame)
{
    struct Case
    {
        std::function<SectionEditorWindow *()> instance;
        const char *title;
        QSize size, minimum, maximum;
        const char *defaultButton;
    };
    const QStringList imageControls
        = { "popAlphaMode",         "popSRCBlending", "popDSTblending", "popGraphicFile",
            "popGraphicParamsFile", "sldIniAlpha",    "sldEndAlpha" };
    const Case cases[] = {
        { [] { return wndColorFader::instance(); },
          "Color Fader Settings",
          QSize(302, 280),
          QSize(302, 280),
          QSize(302, 280),
          "btnOK" },
        { [] { return wndSound::instance(); },
          "Sound Settings",
          QSize(321, 88),
          QSize(321, 88),
          QSize(321, 88),
          "btnOK" },
        { [] { return wndBackground::instance(); },
          "Background Settings",
          QSize(336, 86),
          QSize(336, 86),
          QSize(336, 86),
          "btnOK" },
        { [] { return wndCamera::instance(); },
          "Camera",
          QSize(640, 250),
          QSize(640, 250),
          QSize(32000, 250),
          "btnOK" },
        { [] { return wnd3DImage::instance(); },
          "3D image",
          QSize(570, 210),
          QSize(570, 210),
          QSize(570, 210),
          "btnOK" },
        // Its one button, "OK", is the default and the cancel button.
        { [] { return wnd2DImage::instance(); },
          "2D image",
          QSize(570, 210),
          QSize(570, 210),
          QSize(570, 210),
          "btnCancel" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        QPointer<SectionEditorWindow> window = c.instance();
        EXPECT_EQ(c.instance(), window.data());
        EXPECT_EQ(window->windowTitle(), QLatin1String(c.title));
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->size(), c.size);
        EXPECT_EQ(window->minimumSize(), c.minimum);
        EXPECT_EQ(window->maximumSize(), c.maximum);
        // Modal before it is first shown; gone when closed.
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xF3, 0xF3, 0xF3));
        // Return goes to the default button whichever control has the focus.
        for (const QPushButton *button : window->findChildren<QPushButton *>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->autoDefault());
            EXPECT_EQ(button->isDefault(), button->objectName() == QLatin1String(c.defaultButton));
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

// One section of every type that has an editor window, fresh, and two files of each kind.
class EditorControls : public EditorFixture
{
protected:
    EditorControls()
    {
        for (int type : { classSections::ColorFader,
                          classSections::Sound,
                          classSections::Background,
                          classSections::Camera,
                          classSections::Image3D,
                          classSections::Image2D })
            sections().Create(type, sections().Count(), 0.0f, 2.0f);
        put({ "pool/a.jpg",
              "pool/b.png",
              "pool/a.mp3",
              "pool/b.ogg",
              "pool/a.cam",
              "pool/b.camera",
              "pool/a.pth",
              "pool/b.path" });
    }
};

TEST_F(EditorControls, TheWheelTurnsAPopupOrASliderOnlyWhileItHasTheFocus)
{
    struct Case
    {
        std::function<SectionEditorWindow *()> instance;
        int row; // in the order of the types above
        QStringList controls; // every enabled popup and slider
    };
    const QStringList imageControls
        = { "popAlphaMode",         "popSRCBlending", "popDSTblending", "popGraphicFile",
            "popGraphicParamsFile", "sldIniAlpha",    "sldEndAlpha" };
    const Case cases[] = {
        { [] { return wndColorFader::instance(); },
          0,
          { "mnuSRCBlending", "mnuDSTblending", "sldIniAlpha", "sldEndAlpha" } },
        { [] { return wndSound::instance(); }, 1, { "popMP3File" } },
        { [] { return wndBackground::instance(); }, 2, { "popGraphicFile" } },
        { [] { return wndCamera::instance(); }, 3, { "popCameraFile" } },
        { [] { return wnd3DImage::instance(); }, 4, imageControls },
        // The editor that writes and sends every change at once.
        { [] { return wnd2DImage::instance(); }, 5, imageControls },
    };
    for (const Case &c : cases) {
        EditorDriver editor = open(c.instance(), c.row);
        SCOPED_TRACE(editor.window->windowTitle().toStdString());
        EXPECT_EQ(turnTheWheelOverEachControl(editor.window), c.controls);
        stillOpen(editor);
    }
}

// The texts beside the alpha sliders show the sliders' values, which are what the editors write:
// a key typed, pasted or deleted there changes neither the text nor the section, and the text
// can still be selected.
TEST_F(EditorControls, AnAlphaTextTakesNoTypingAndCanBeSelected)
{
    struct Case
    {
        std::function<SectionEditorWindow *()> instance;
        int row; // in the order of the types above
    };
    const Case cases[] = {
        { [] { return wndColorFader::instance(); }, 0 },
        { [] { return wnd3DImage::instance(); }, 4 },
        // The editor that writes and sends every change at once.
        { [] { return wnd2DImage::instance(); }, 5 },
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("0.3"));
    for (const Case &c : cases) {
        EditorDriver editor = open(c.instance(), c.row);
        SCOPED_TRACE(editor.window->windowTitle().toStdString());
        editor.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.window));
        // Keys as the window system gives them: to the focused control.
        const auto key = [&editor](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(editor.window->windowHandle(), key, modifiers);
        };
        for (const char *name : { "txtIniAlpha", "txtEndAlpha" }) {
            SCOPED_TRACE(name);
            auto *field = editor.get<QLineEdit>(name);
            const QString shown = field->text();
            const classSections table = sections();
            sent();
            editor.click(name);
            ASSERT_TRUE(field->hasFocus());
            key(Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(field->selectedText(), shown);
            for (Qt::Key typed : { Qt::Key_0, Qt::Key_Period, Qt::Key_3, Qt::Key_Backspace })
                key(typed);
            key(Qt::Key_End);
            key(Qt::Key_Backspace);
            key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(field->text(), shown);
            EXPECT_TRUE(sections() == table);
            EXPECT_EQ(sent(), QStringList());
        }
        stillOpen(editor);
    }
    QGuiApplication::clipboard()->clear();
}

// A table put in place of the one an editor opened on holds other sections, even with the same
// IDs in the same rows: a change made after that closes the editor and writes into neither table.
TEST_F(EditorControls, AnEditorWhoseTableWasReplacedClosesAndWritesNothing)
{
    struct Case
    {
        std::function<SectionEditorWindow *()> instance;
        int row; // in the order of the types above
        std::function<void(const EditorDriver &)> change;
    };
    const Case cases[] = {
        { [] { return wndColorFader::instance(); },
          0,
          [](const EditorDriver &e) {
              e.keys("sldIniAlpha", { Qt::Key_End });
              e.press("btnOK");
          } },
        { [] { return wndSound::instance(); },
          1,
          [](const EditorDriver &e) {
              e.keys("popMP3File", { Qt::Key_End });
              e.press("btnOK");
          } },
        { [] { return wndBackground::instance(); },
          2,
          [](const EditorDriver &e) {
              e.keys("popGraphicFile", { Qt::Key_End });
              e.press("btnOK");
          } },
        { [] { return wndCamera::instance(); },
          3,
          [](const EditorDriver &e) {
              e.keys("chkFreeCamera", { Qt::Key_Space });
              e.press("btnOK");
          } },
        { [] { return wnd3DImage::instance(); },
          4,
          [](const EditorDriver &e) {
              e.keys("sldIniAlpha", { Qt::Key_End });
              e.press("btnOK");
          } },
        // Written as it changes.
        { [] { return wnd2DImage::instance(); },
          5,
          [](const EditorDriver &e) { e.keys("sldIniAlpha", { Qt::Key_End }); } },
    };
    for (const Case &c : cases) {
        EditorDriver editor = open(c.instance(), c.row);
        SCOPED_TRACE(editor.window->windowTitle().toStdString());
        const std::shared_ptr<classSections> opened = demo->sections;
        demo->sections = std::make_shared<classSections>(*opened);
        const classSections before = *opened;
        sent();

        c.change(editor);
        EXPECT_FALSE(editor.window->isVisible());
        EXPECT_TRUE(*opened == before);
        EXPECT_TRUE(sections() == before);
        EXPECT_EQ(sent(), QStringList());
        EXPECT_FALSE(stillOpen(editor));
        demo->sections = opened;
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

} // namespace
