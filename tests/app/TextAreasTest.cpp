#include "MainWindowsOnCopies.h"

#include "app/App.h"
#include "editors/cntCustom.h"
#include "model/classDemo.h"
#include "tracewindows/wndTraceDetail.h"
#include "uikit/TextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Every plain-text area of the windows, reached as a user reaches it, takes Ctrl+V with nothing
// copied and keeps its text. An X clipboard without an owner hands out data with no format at
// all, on which the toolkit's own text area ends the program; the offscreen clipboard hands out
// nothing instead, so here it is given such data. ctest runs this under X as well.
class TextAreas : public MainWindowsOnCopies
{
protected:
    void SetUp() override
    {
        MainWindowsOnCopies::SetUp();
        app = new App;
        app->_ApplicationAddMenuHandlers();
        if (QGuiApplication::platformName() == u"offscreen")
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
        else
            QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!qobject_cast<wndTimeLine *>(window))
                window->close();
        }
        delete app;
        MainWindowsOnCopies::TearDown();
    }

    App *app = nullptr;
};

TEST_F(TextAreas, CtrlVWithNothingCopiedLeavesEveryAreaAsItWas)
{
    wndTimeLine *window = openProject(QStringLiteral("p"));
    // The custom pane's script can be typed in while a custom section is shown.
    const int custom = window->demo->sections->Create(classSections::Custom, 0, 0.0f, 2.0f);
    window->cntCustomSection()->init(window->demo, custom);
    for (const char *item : { "EngineDirectCommand", "WindowTextEditor", "EditReplace" })
        choose(window, item);
    (new wndTraceDetail)->init(QStringLiteral("1"), QStringLiteral("Log"), QStringLiteral("x"));

    QStringList areas;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QPlainTextEdit *area : top->findChildren<QPlainTextEdit *>()) {
            SCOPED_TRACE(area->objectName().toStdString());
            areas.append(area->objectName());
            EXPECT_NE(qobject_cast<TextArea *>(area), nullptr);
            ASSERT_TRUE(area->isEnabled());
            area->setPlainText(QStringLiteral("kept"));
            area->moveCursor(QTextCursor::End);
            toFront(top);
            area->setFocus();
            QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(area->toPlainText(), QStringLiteral("kept"));
        }
    }
    areas.sort();
    EXPECT_EQ(areas,
              QStringList({ "txtAfter",
                            "txtBefore",
                            "txtCommand",
                            "txtDetail",
                            "txtFileContents",
                            "txtSectionScript" }));
}

} // namespace
