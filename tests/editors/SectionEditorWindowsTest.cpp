#include "QStringPrinter.h"
#include "editors/wnd2DImage.h"
#include "editors/wnd3DImage.h"
#include "editors/wndBackground.h"
#include "editors/wndCamera.h"
#include "editors/wndColorFader.h"
#include "editors/wndSound.h"

#include <QCoreApplication>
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

} // namespace
