#include "app/wndTimeLine.h"
#include "assets/wndTextEditor.h"
#include "editors/cntCustom.h"
#include "engine/LinkTestSupport.h"
#include "enginewindows/wndDirectCommand.h"
#include "model/classDemo.h"
#include "support/ApplicationFolderCopy.h"
#include "support/ScriptedDialogs.h"
#include "timeline/classTimeline.h"
#include "timeline/wndReplace.h"
#include "tracewindows/wndTraceDetail.h"
#include "uikit/TextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every plain-text area of the windows takes Ctrl+V with nothing copied and keeps its text. An
// X clipboard without an owner hands out data with no format at all, on which the toolkit's own
// text area ends the program; the offscreen clipboard hands out nothing instead, so here it is
// given such data. ctest runs this under X as well, where no window manager makes a window
// active: the keys go to the areas directly.
TEST(TextAreas, CtrlVWithNothingCopiedLeavesEveryAreaAsItWas)
{
    ApplicationFolderCopy appFolder;
    ScriptedDialogs dialogs;
    QPointer<wndTimeLine> window = new wndTimeLine;
    window->init();
    initEnginesAway(window->demo);
    // The custom pane's script can be typed in while a custom section is shown.
    const int custom = window->demo->sections->Create(classSections::Custom, 0, 0.0f, 2.0f);
    window->cntCustomSection()->init(window->demo, custom);
    window->show();
    wndDirectCommand::instance()->show();
    wndTextEditor::showShared(*window);
    wndReplace::instance()->init(window->demo, &window->cnvTimeLine()->editor());
    (new wndTraceDetail)->init(QStringLiteral("1"), QStringLiteral("Log"), QStringLiteral("x"));
    if (QGuiApplication::platformName() == u"offscreen")
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
    else
        QGuiApplication::clipboard()->clear();

    QStringList areas;
    QList<QPointer<QWidget>> windows;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        windows.append(top);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top));
        for (QPlainTextEdit *area : top->findChildren<QPlainTextEdit *>()) {
            SCOPED_TRACE(area->objectName().toStdString());
            areas.append(area->objectName());
            EXPECT_NE(qobject_cast<TextArea *>(area), nullptr);
            ASSERT_TRUE(area->isEnabled());
            area->setPlainText(QStringLiteral("kept"));
            area->moveCursor(QTextCursor::End);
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

    QGuiApplication::clipboard()->clear();
    for (const QPointer<QWidget> &top : windows)
        delete top.data();
    engines::release();
}

} // namespace
