#include "MainWindowsOnCopies.h"

#include "editors/cntCustom.h"
#include "editors/registerSectionEditors.h"
#include "model/classDemo.h"
#include "timeline/classTimeline.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two project windows, as after File > New Project beside the window of an open project: the
// second project holds the active data folder "data" and is the one the engine plays, the first
// has a "data_" folder of its own. Each has a colour fader and a custom section under the same
// IDs. Engine 0 is the stand-in engine, which logs every frame it gets.
class TwoProjectWindows : public MainWindowsOnCopies
{
protected:
    void SetUp() override
    {
        MainWindowsOnCopies::SetUp();
        registerSectionEditors();
        engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), standin.port());
        other = openProject(QStringLiteral("other"));
        played = openProject(QStringLiteral("played"));
        engines::activateDemo(played->demo);
        // Both are copies of one project: the rows come out alike.
        for (wndTimeLine *window : { other, played }) {
            classSections &s = *window->demo->sections;
            s.lastsectionID = 100;
            fader = s.Create(classSections::ColorFader, 0, 0.0f, 2.0f);
            custom = s.Create(classSections::Custom, 1, 0.0f, 2.0f);
            s.SetString(custom, 1, QStringLiteral("efxText"));
        }
    }

    // The section frames that the engine has got, without their frame IDs.
    std::vector<std::string> sectionFrames() const
    {
        std::vector<std::string> frames;
        for (const QByteArray &frame : standin.frames()) {
            if (commandOf(frame).startsWith("section::"))
                frames.push_back(commandOf(frame).toStdString());
        }
        return frames;
    }

    // The window's colour fader editor, opened from its timeline as a double click does, with
    // the start alpha at its end and Apply pressed in its modal loop.
    void applyInColourFader(wndTimeLine *window)
    {
        toFront(window);
        bool applied = false;
        QTimer::singleShot(0, [&] {
            auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            QTest::keyClick(editor->findChild<QSlider *>(QStringLiteral("sldIniAlpha")),
                            Qt::Key_End);
            QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnOK")),
                              Qt::LeftButton);
            applied = true;
            editor->reject();
        });
        window->cnvTimeLine()->OpenSectionEditor(fader);
        EXPECT_TRUE(applied);
    }

    // The window's pane on its custom section: a script typed and applied, then a factor.
    void applyInPane(wndTimeLine *window) const
    {
        toFront(window);
        cntCustom *pane = window->cntCustomSection();
        pane->init(window->demo, custom);
        QTest::keyClicks(pane->findChild<QPlainTextEdit *>(QStringLiteral("txtSectionScript")),
                         QStringLiteral("size 2"));
        QTest::mouseClick(pane->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        QTest::keyClick(pane->findChild<QWidget *>(QStringLiteral("mnuBlendEnd")), Qt::Key_End);
    }

    int fader = -1, custom = -1;
    StandinProcess standin;
    wndTimeLine *other = nullptr;
    wndTimeLine *played = nullptr;
};

TEST_F(TwoProjectWindows, OnlyTheProjectTheEnginePlaysSendsWhatItsEditorsAndPaneWrite)
{
    ASSERT_EQ(played->demo->GetDataFolder().name(), QLatin1String("data"));
    ASSERT_TRUE(other->demo->GetDataFolder().name().startsWith(QLatin1String("data_")));

    applyInColourFader(other);
    applyInPane(other);
    // Written in the other project all the same.
    EXPECT_EQ(other->demo->sections->GetParameter(fader, 4), 1.0f);
    EXPECT_EQ(other->demo->sections->GetString(custom, 2), QLatin1String("size 2"));
    EXPECT_EQ(other->demo->sections->GetBlending(custom, 2), 10);

    applyInColourFader(played);
    applyInPane(played);
    // One connection delivers the frames in the order they were queued: had the other project
    // sent anything, it would have come first.
    const std::string customHead
        = "section::update::101::[efxText]\r\nid 101\r\nstart 0\r\nend 2\r\nenabled 1\r\nlayer "
          "1\r\n";
    const std::vector<std::string> expected = {
        "section::update::100::[efxFader]\r\nid 100\r\nstart 0\r\nend 2\r\nenabled 1\r\nlayer "
        "0\r\nblend ZERO ZERO\r\nparam 0 0 0 1 0 0 0 0\r\n",
        customHead + "blend ZERO ZERO\r\nsize 2",
        customHead + "blend ZERO SRC_ALPHA_SATURATE\r\nsize 2",
    };
    EXPECT_TRUE(waitUntil([&] { return sectionFrames().size() >= expected.size(); }));
    QTest::qWait(300);
    EXPECT_EQ(sectionFrames(), expected);
}

} // namespace
