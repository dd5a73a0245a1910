#include "MainWindowsOnCopies.h"

#include "editing/CopyPaste.h"
#include "editors/cntCustom.h"
#include "editors/registerSectionEditors.h"
#include "enginewindows/wndEnginesManager.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "platform/ProcessHandle.h"
#include "scripts/SectionBlocks.h"
#include "support/FolderFiles.h"
#include "support/LocalEngineFolder.h"
#include "support/SectionRow.h"
#include "timeline/classTimeline.h"
#include "timeline/cnvTool.h"
#include "timeline/wndElementSubdivide.h"
#include "timeline/wndReplace.h"
#include "timeline/wndTools.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Which project holds the engine folder's "data", the one the engines play.
enum class Played { None, This, Another };

// How the windows came to be as a user finds them.
struct Arrangement
{
    const char *name;
    // The project that Run Local Engine was used on, if any, and so the one the engines play.
    Played played;
    // Another project's window is open beside this one.
    bool twoWindows = false;
    // A plain file named "data" lies in the engine folder, which start-up leaves there.
    bool fileNamedData = false;
    // After that, this project's data folder went from the disk and its run was tried, which
    // changes nothing.
    bool thisRunWithoutItsFolder = false;
};

// An expected frame: its command, followed for a section command that carries a block by the
// block of the section of that ID as the project holds it after the action.
struct Frame
{
    QString command;
    int blockOf = -1;
};

Frame text(const char *command)
{
    return { QLatin1String(command) };
}

Frame update(int id)
{
    return { QStringLiteral("section::update::%1::").arg(id), id };
}

Frame created(int id)
{
    return { QStringLiteral("section::new::"), id };
}

// One row per section type, from 1 s to 3 s on the layer of its row, with IDs from 100 on:
// both projects of a two-window arrangement hold them alike, so each ID names a section in
// either one.
enum Row { Fader, Sound, Background, Camera, Image3D, Custom, Image2D };
constexpr int FirstID = 100;

// Gives the project, from 0 s to 10 s, a new table of those rows with IDs from the first on.
void layOutEachType(classDemo &demo, int firstID)
{
    demo.demoStartTime = 0.0f;
    demo.demoEndTime = 10.0f;
    demo.CleanProject();
    classSections &s = *demo.sections;
    s.lastsectionID = firstID;
    for (int type = Fader; type <= Image2D; ++type)
        s.Create(type, type, 1.0f, 3.0f);
    s.SetString(Custom, 1, QStringLiteral("efxText"));
    s.SetString(Custom, 2, QStringLiteral("size 1"));
}

using Action = std::function<void(wndTimeLine *window)>;

// Who sends an action's frames.
enum class Sender {
    // The project, when it is the played one, or alone while none is.
    Project,
    // Any window: play and pause are every engine's.
    AnyWindow,
};

struct Case
{
    const char *name;
    Action action;
    // What the action sends where it sends.
    QList<Frame> frames;
    Sender sender = Sender::Project;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

// A user's actions on a project window, in front, whose timeline has the focus.
struct User
{
    wndTimeLine *window;

    classTimeline *canvas() const { return window->cnvTimeLine(); }
    QPoint at(float t, int layer) const
    {
        return { canvas()->time2coordinate(t), canvas()->layer2coordinate(layer) + 8 };
    }
    QPoint onRuler(float t) const { return { canvas()->time2coordinate(t), 8 }; }
    // A press, a move, and the release where the move ended.
    void drag(QPoint from, QPoint to) const
    {
        QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(to),
                         canvas()->mapToGlobal(QPointF(to)),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas(), &move);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
    }
    void click(QPoint p, Qt::KeyboardModifiers keys = {}) const
    {
        QTest::mouseClick(canvas(), Qt::LeftButton, keys, p);
    }
    void tool(const char *button) const
    {
        QTest::mouseClick(wndTools::instance()->button(QLatin1String(button)), Qt::LeftButton);
    }
    void select(Row row) const { canvas()->AddSectionToSelection(row); }
    void choose(const char *item) const
    {
        MenuRouter::instance().dispatch(QString::fromLatin1(item));
    }
    void commit(QLineEdit *field, const char *typed) const
    {
        field->setFocus();
        field->setText(QLatin1String(typed));
        QTest::keyClick(field, Qt::Key_Return);
    }
    template<typename T> static T *in(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void press(QWidget *window, const char *button)
    {
        QTest::mouseClick(in<QPushButton>(window, button), Qt::LeftButton);
    }
    // The row's section editor, opened from the timeline as a double click does, worked in its
    // modal loop, then closed.
    void inEditor(Row row, const std::function<void(QDialog *)> &work) const
    {
        bool worked = false;
        QTimer::singleShot(0, [&] {
            auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            work(editor);
            worked = true;
            editor->close();
        });
        canvas()->OpenSectionEditor(row);
        EXPECT_TRUE(worked);
    }
    // The window's custom pane, showing the custom section at the row.
    cntCustom *paneOn(int row) const
    {
        cntCustom *pane = window->cntCustomSection();
        pane->init(window->demo, row);
        return pane;
    }
    cntCustom *paneOnCustom() const { return paneOn(Custom); }
    // Copies the rows, selected in this order, and pastes them at the last press.
    void paste(std::initializer_list<Row> rows) const
    {
        for (Row row : rows)
            select(row);
        choose("EditCopy");
        choose("EditPaste");
        CopyPaste::Clear();
    }
    // A custom section from 1 s to 3 s on layer 8, with no element: row 7.
    void drawCustom() const
    {
        tool("btnManual");
        drag(at(1.0f, 8), at(3.0f, 8));
    }
    // Names the element of the custom section at the row, types a script and applies them.
    void nameAndApply(int row) const
    {
        cntCustom *pane = paneOn(row);
        QTest::keyClicks(in<QComboBox>(pane, "popElement"), "efxNew");
        QTest::keyClicks(in<QPlainTextEdit>(pane, "txtSectionScript"), "size 2");
        press(pane, "btnOK");
    }
};

Action as(std::function<void(const User &)> act)
{
    return [act](wndTimeLine *window) { act(User { window }); };
}

Action applyIn(Row row, std::function<void(QDialog *)> work)
{
    return as([=](const User &u) { u.inEditor(row, work); });
}

// clang-format off
const Case cases[] = {
    { "drag",
      as([](const User &u) { u.drag(u.at(2.0f, 0), u.at(3.0f, 0)); }),
      { text("section::setStartTime::2::100"), text("section::setEndTime::4::100"),
        text("section::setLayer::0::100") } },
    { "layer change",
      as([](const User &u) { u.drag(u.at(2.0f, 0), u.at(2.0f, 8)); }),
      { text("section::setStartTime::1::100"), text("section::setEndTime::3::100"),
        text("section::setLayer::8::100") } },
    { "resize to the end marker",
      as([](const User &u) { u.select(Fader); u.choose("ElementsBringEndtoMarker"); }),
      { text("section::setEndTime::10::100,") } },
    { "toggle",
      as([](const User &u) { u.select(Fader); u.choose("ElementsToggleEnable"); }),
      { text("section::toggle::100,") } },
    { "disable tool",
      as([](const User &u) { u.tool("btnDisable"); u.click(u.at(2.0f, 0)); }),
      { text("section::toggle::100,") } },
    { "draw",
      as([](const User &u) { u.tool("btnColorFader"); u.drag(u.at(1.0f, 8), u.at(3.0f, 8)); }),
      { created(107) } },
    { "duplicate",
      as([](const User &u) { u.select(Fader); u.click(u.at(2.0f, 0), Qt::AltModifier); }),
      { created(107), text("section::setStartTime::1::100"), text("section::setEndTime::3::100"),
        text("section::setLayer::0::100") } },
    { "delete",
      as([](const User &u) { u.select(Fader); QTest::keyClick(u.canvas(), Qt::Key_Backspace); }),
      { text("section::delete::100") } },
    { "paste",
      as([](const User &u) { u.paste({ Fader }); }),
      { created(107) } },
    // In the clipboard's order, which is the order of selection.
    { "paste three",
      as([](const User &u) { u.paste({ Image2D, Fader, Camera }); }),
      { created(107), created(108), created(109) } },
    { "custom section drawn, given an element, applied thrice",
      as([](const User &u) {
          u.drawCustom();
          u.nameAndApply(7);
          for (int again = 0; again < 2; ++again)
              QTest::keyClick(User::in<QPlainTextEdit>(u.paneOn(7), "txtSectionScript"),
                              Qt::Key_Enter);
      }),
      { created(107), update(107), update(107) } },
    { "custom section pasted before it has an element, then given one",
      as([](const User &u) {
          u.drawCustom();
          u.paste({ Row(7) });
          u.nameAndApply(8);
      }),
      { created(108) } },
    // Its times, layer and state reach the engines with its block.
    { "custom section drawn, moved and disabled before it has an element, then given one",
      as([](const User &u) {
          u.drawCustom();
          u.tool("btnPointer");
          u.drag(u.at(2.0f, 8), u.at(4.0f, 9));
          u.tool("btnDisable");
          u.click(u.at(4.0f, 9));
          u.nameAndApply(7);
      }),
      { created(107) } },
    { "resize of a selection that holds a custom section with no element",
      as([](const User &u) {
          u.drawCustom();
          u.select(Row(7));
          u.select(Fader);
          u.choose("ElementsBringEndtoMarker");
      }),
      { text("section::setEndTime::10::100,") } },
    { "Subdivide",
      as([](const User &u) {
          u.select(Fader);
          u.choose("ElementsSubdivide");
          User::press(wndElementSubdivide::instance(), "btnOK");
      }),
      { created(107), created(108), text("section::delete::100") } },
    { "Replace",
      as([](const User &u) {
          u.select(Custom);
          u.choose("EditReplace");
          wndReplace *dialog = wndReplace::instance();
          User::in<QPlainTextEdit>(dialog, "txtBefore")->setPlainText(QStringLiteral("size"));
          User::in<QPlainTextEdit>(dialog, "txtAfter")->setPlainText(QStringLiteral("scale"));
          User::press(dialog, "btnReplace");
      }),
      { update(105) } },
    { "selection start field",
      as([](const User &u) { u.select(Fader); u.commit(u.window->txtElementStartTime(), "0.5"); }),
      { text("section::setStartTime::0.5::100,") } },
    { "selection end field",
      as([](const User &u) { u.select(Fader); u.commit(u.window->txtElementEndTime(), "2.5"); }),
      { text("section::setEndTime::2.5::100,") } },
    { "project start field",
      as([](const User &u) { u.commit(u.window->txtStartTime(), "1.5"); }),
      { text("command::startTime::1.5") } },
    { "project end field",
      as([](const User &u) { u.commit(u.window->txtEndTime(), "12"); }),
      { text("command::endTime::12") } },
    { "start marker drag",
      as([](const User &u) { u.drag(u.onRuler(0.0f) + QPoint(2, 0), u.onRuler(1.0f)); }),
      { text("command::startTime::1") } },
    { "end marker drag",
      as([](const User &u) { u.drag(u.onRuler(10.0f), u.onRuler(12.0f)); }),
      { text("command::endTime::12") } },
    { "ruler seek",
      as([](const User &u) { u.click(u.onRuler(3.0f), Qt::AltModifier); }),
      { text("command::currentTime::3") } },
    { "colour fader editor: Apply",
      applyIn(Fader, [](QDialog *e) {
          QTest::keyClick(User::in<QWidget>(e, "sldIniAlpha"), Qt::Key_End);
          User::press(e, "btnOK");
      }),
      { update(100) } },
    // Its OK writes the section and sends nothing.
    { "sound editor: OK",
      applyIn(Sound, [](QDialog *e) { User::press(e, "btnOK"); }),
      {} },
    { "background editor: Apply",
      applyIn(Background, [](QDialog *e) { User::press(e, "btnOK"); }),
      { update(102) } },
    { "camera editor: Apply",
      applyIn(Camera, [](QDialog *e) { User::press(e, "btnOK"); }),
      { update(103) } },
    { "3D image editor: Apply",
      applyIn(Image3D, [](QDialog *e) { User::press(e, "btnOK"); }),
      { update(104) } },
    // Every change is applied at once.
    { "2D image editor: a change",
      applyIn(Image2D, [](QDialog *e) {
          QTest::keyClick(User::in<QWidget>(e, "sldIniAlpha"), Qt::Key_End);
      }),
      { update(106) } },
    { "custom pane: Apply",
      as([](const User &u) {
          cntCustom *pane = u.paneOnCustom();
          QTest::keyClicks(User::in<QPlainTextEdit>(pane, "txtSectionScript"), "x ");
          User::press(pane, "btnOK");
      }),
      { update(105) } },
    { "custom pane: a blend factor",
      as([](const User &u) {
          QTest::keyClick(User::in<QWidget>(u.paneOnCustom(), "mnuBlendEnd"), Qt::Key_End);
      }),
      { update(105) } },
    { "Update in Engine",
      as([](const User &u) { u.select(Fader); u.choose("ElementsUpdateinEngine"); }),
      { update(100) } },
    // The engines play on the block they were given last, so they drop the section; the next
    // element gives it to them again.
    { "custom pane: the element cleared and applied, then a new one",
      as([](const User &u) {
          cntCustom *pane = u.paneOnCustom();
          QLineEdit *element = User::in<QComboBox>(pane, "popElement")->lineEdit();
          auto *script = User::in<QPlainTextEdit>(pane, "txtSectionScript");
          element->selectAll();
          QTest::keyClick(element, Qt::Key_Backspace);
          QTest::keyClick(script, Qt::Key_Enter);
          QTest::keyClicks(element, "efxNew");
          QTest::keyClick(script, Qt::Key_Enter);
      }),
      { text("section::delete::105"), created(105) } },
    { "Subdivide of a disabled section",
      as([](const User &u) {
          u.select(Fader);
          u.choose("ElementsToggleEnable");
          u.choose("ElementsSubdivide");
          User::press(wndElementSubdivide::instance(), "btnOK");
      }),
      { text("section::toggle::100,"), created(107), created(108),
        text("section::delete::100") } },
    { "a click with a drawing tool",
      as([](const User &u) { u.tool("btnColorFader"); u.click(u.at(1.0f, 8)); }),
      {} },
    { "space",
      as([](const User &u) { QTest::keyClick(u.canvas(), Qt::Key_Space); }),
      { text("command::play") }, Sender::AnyWindow },
};
// clang-format on

// Project windows on copies of one project, in the arrangements a user meets: one window
// after start-up, whose project nobody has run yet, with or without a file named "data"; two
// windows of which neither was run; two of which this one was run; two of which the other one
// was run, and this one's run failed afterwards or was not tried. Engine 0 is aimed where
// nothing listens, so that what a window sends waits in its queue.
class PlayedProjectWindows : public MainWindowsOnCopies
{
protected:
    void SetUp() override
    {
        MainWindowsOnCopies::SetUp();
        registerSectionEditors();
        // Made before any window is in front, so that it takes the front from none.
        wndTools::instance();
    }
    void TearDown() override
    {
        delete wndTools::instance();
        MainWindowsOnCopies::TearDown();
    }

    wndTimeLine *arrange(const Arrangement &a)
    {
        const QString tag = QString::number(++arranged);
        if (a.fileNamedData) {
            EXPECT_TRUE(FolderFiles::put(dataItem(), "not a data folder"));
        }
        wndTimeLine *other = a.twoWindows ? openProject(QStringLiteral("other") + tag) : nullptr;
        wndTimeLine *window = openProject(QStringLiteral("this") + tag);
        if (a.played != Played::None)
            engines::activateDemo(a.played == Played::This ? window->demo : other->demo);
        if (a.thisRunWithoutItsFolder) {
            Files::deleteFolder(window->demo->GetDataFolder());
            dialogs.messages.clear();
            EXPECT_FALSE(engines::activateDemo(window->demo));
            EXPECT_EQ(dialogs.messages.size(), 1);
        }
        for (wndTimeLine *w : { other, window }) {
            if (w)
                layOutEachType(*w->demo, FirstID);
        }
        wndTools::instance()->selectPointer();
        toFront(window);
        window->cnvTimeLine()->setFocus();
        takeSentCommands();
        return window;
    }

    // The project after the action, as the engines would read it.
    static std::string state(const classDemo &demo)
    {
        QString state = QStringLiteral("%1 to %2\n").arg(demo.demoStartTime).arg(demo.demoEndTime);
        for (int row = 0; row < demo.sections->Count(); ++row)
            state += SectionBlocks::GetScript(*demo.sections, row) + u'\n';
        return state.toStdString();
    }

    static std::vector<std::string> expected(const QList<Frame> &frames, const classDemo &demo)
    {
        std::vector<std::string> commands;
        for (const Frame &frame : frames) {
            QString command = frame.command;
            if (frame.blockOf >= 0) {
                const int row = demo.sections->IDs.indexOf(frame.blockOf);
                EXPECT_GE(row, 0) << "no section " << frame.blockOf;
                command += SectionBlocks::GetScript(*demo.sections, row);
            }
            commands.push_back(command.toStdString());
        }
        return commands;
    }

    FolderItem dataItem() const
    {
        return FolderItem(engineFolder()).child(engines::ActiveDataFolderName);
    }

    // Ends the arrangement: its windows go with their data folders, as closing them would, and
    // a file named "data" goes too.
    void closeAll()
    {
        for (wndTimeLine *window : std::as_const(windows)) {
            if (window)
                Files::deleteFolder(window->demo->GetDataFolder());
        }
        qDeleteAll(windows);
        windows.clear();
        if (!dataItem().isDirectory())
            dataItem().remove();
    }

    int arranged = 0;
};

// An action in this window sends its frames when this project is the played one, or alone while
// none is, and changes this project alike in every arrangement.
class PlayedProject : public PlayedProjectWindows, public ::testing::WithParamInterface<Case>
{
};

TEST_P(PlayedProject, AnActionSendsUnlessAnotherProjectIsPlayed)
{
    const Case &c = GetParam();
    const Arrangement arrangements[] = {
        { "one window, not run", Played::None },
        { "one window beside a file named data", Played::None, false, true },
        { "two windows, neither run", Played::None, true },
        { "two windows, this one run", Played::This, true },
        { "two windows, the other one run", Played::Another, true },
        { "two windows, the other one run, this one's run failed",
          Played::Another,
          true,
          false,
          true },
    };
    std::optional<std::string> stateAfter;
    for (const Arrangement &a : arrangements) {
        SCOPED_TRACE(a.name);
        wndTimeLine *window = arrange(a);
        // Only a folder is a data folder.
        EXPECT_EQ(dataItem().isDirectory(), a.played != Played::None);
        // Every section is in the scripts that the engines read.
        const QSet<int> given(window->demo->sections->IDs.cbegin(),
                              window->demo->sections->IDs.cend());
        c.action(window);

        const classDemo &demo = *window->demo;
        const bool sends = c.sender == Sender::AnyWindow || a.played == Played::This
            || (a.played == Played::None && !a.twoWindows);
        const QStringList commands = takeSentCommands();
        std::vector<std::string> sent;
        for (const QString &command : commands)
            sent.push_back(command.toStdString());
        EXPECT_EQ(sent, sends ? expected(c.frames, demo) : std::vector<std::string>());
        EXPECT_EQ(commandsOnSectionsNotGiven(commands, given).join(u'\n').toStdString(), "");
        // The project changed alike, whether it sent or not; the section editors offer the
        // files in the project's data folder, which is gone where the run failed.
        if (!stateAfter)
            stateAfter = state(demo);
        if (!a.thisRunWithoutItsFolder) {
            EXPECT_EQ(state(demo), *stateAfter);
        }
        closeAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Actions,
                         PlayedProject,
                         ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

// The IDs of the sections whose scripts the data folder holds.
QSet<int> idsInScripts(const FolderItem &data)
{
    static const QRegularExpression id(QStringLiteral("\r\nid (-?\\d+)\r\n"));
    QSet<int> ids;
    const QDir folder(data.absolutePath());
    for (const QString &name : folder.entryList({ QStringLiteral("*.vqk") }, QDir::Files)) {
        QFile script(folder.filePath(name));
        EXPECT_TRUE(script.open(QIODevice::ReadOnly)) << name.toStdString();
        if (const QRegularExpressionMatch match = id.match(QString::fromUtf8(script.readAll()));
            match.hasMatch())
            ids.insert(match.captured(1).toInt());
    }
    return ids;
}

// The commands the engine received from the frame on, pings left out.
QStringList receivedFrom(const LocalEngineFolder &engine, qsizetype first)
{
    QStringList commands;
    for (const QByteArray &frame : engine.frames().mid(first)) {
        if (commandOf(frame) != "command::ping")
            commands.append(QString::fromUtf8(commandOf(frame)));
    }
    return commands;
}

// Two windows that nobody ran: a window's edits reach the engines while it is open alone, and
// neither's while both are. Alone again, its Update in Engine gives a section pasted meanwhile as
// new, and one given before as an update.
TEST_F(PlayedProjectWindows, OfTwoWindowsThatNobodyRanNeitherSends)
{
    wndTimeLine *first = arrange({ "one window, not run", Played::None });
    const QList<int> &ids = first->demo->sections->IDs;
    const QSet<int> given(ids.cbegin(), ids.cend());
    const User alone { first };
    alone.drag(alone.at(2.0f, 0), alone.at(3.0f, 0));
    alone.click(alone.at(5.0f, 9));
    alone.paste({ Fader });
    QStringList commands = takeSentCommands();
    EXPECT_EQ(commands.join(u'\n').toStdString(),
              QStringList({ QStringLiteral("section::setStartTime::2::100"),
                            QStringLiteral("section::setEndTime::4::100"),
                            QStringLiteral("section::setLayer::0::100"),
                            QStringLiteral("section::new::")
                                + SectionBlocks::GetScript(*first->demo->sections, 7) })
                  .join(u'\n')
                  .toStdString());

    QPointer<wndTimeLine> second = openProject(QStringLiteral("second"));
    layOutEachType(*second->demo, FirstID);
    for (wndTimeLine *window : { second.data(), first }) {
        toFront(window);
        const User u { window };
        u.click(u.at(8.0f, 10));
        u.paste({ Sound });
        u.commit(window->txtElementStartTime(), "9");
    }
    EXPECT_EQ(takeSentCommands().join(u'\n').toStdString(), "");

    dialogs.answers.push_back(Dialogs::Answer::Discard);
    choose(second, "FileClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(second.isNull());
    toFront(first);
    first->cnvTimeLine()->ClearSelection();
    alone.select(Row(7));
    alone.select(Row(8));
    alone.choose("ElementsUpdateinEngine");
    const classSections &sections = *first->demo->sections;
    const QStringList update = takeSentCommands();
    EXPECT_EQ(update.join(u'\n').toStdString(),
              (QStringLiteral("section::update::107::") + SectionBlocks::GetScript(sections, 7)
               + QStringLiteral("\nsection::new::") + SectionBlocks::GetScript(sections, 8))
                  .toStdString());
    commands += update;
    EXPECT_EQ(commandsOnSectionsNotGiven(commands, given).join(u'\n').toStdString(), "");
}

// The engine that Run Local Engine started ends. "Launch local" writes the played project's
// scripts afresh, with the section pasted meanwhile, and starts the engine on them: nothing sent
// to the new engine names a section that its scripts lack.
TEST_F(PlayedProjectWindows, LaunchLocalGivesARelaunchedEngineEverySectionOfThePlayedProject)
{
    const quint16 port = StandinProcess::closedPort();
    const LocalEngineFolder local(port, engineFolder());
    engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), port);
    wndTimeLine *window = arrange({ "one window, not run", Played::None });
    const User u { window };
    u.choose("EngineLaunchLocal");
    ASSERT_TRUE(waitUntil([&] { return local.port() == port; }));
    u.click(u.at(5.0f, 9));
    u.paste({ Fader });
    const QString pasted
        = QStringLiteral("section::new::") + SectionBlocks::GetScript(*window->demo->sections, 7);
    ASSERT_TRUE(waitUntil([&] { return receivedFrom(local, 0).contains(pasted); }));

    // It ends, as a crash or its own Quit would end it.
    const ProcessHandle ended = ProcessHandle::of(local.pids().first());
    ASSERT_EQ(::kill(pid_t(local.pids().first()), SIGKILL), 0);
    ASSERT_TRUE(waitUntil([&] { return !ended.isRunning(); }));
    const qsizetype before = local.frames().size();
    QPointer<wndEnginesManager> manager = wndEnginesManager::instance();
    QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("BevelButton1")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return local.starts() == 2; }))
        << local.starts() << dialogs.messages.join(u'|').toStdString();
    const QSet<int> inScripts = idsInScripts(window->demo->GetDataFolder());
    EXPECT_TRUE(inScripts.contains(107));

    toFront(window);
    u.drag(u.at(6.0f, 9), u.at(7.0f, 9));
    ASSERT_TRUE(waitUntil([&] {
        return receivedFrom(local, before).contains(QStringLiteral("section::setLayer::9::107"));
    }));
    EXPECT_EQ(commandsOnSectionsNotGiven(receivedFrom(local, before), inScripts)
                  .join(u'\n')
                  .toStdString(),
              "");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    delete manager;
}

// Run Local Engine in a second window while the engine that the first window's run started
// plays: that engine ends, and one starts again on the active data folder, which holds the second
// project now; the first project's edits reach it no more.
TEST_F(PlayedProjectWindows, RunLocalEngineOfAnotherProjectStartsTheEngineAgainOnIt)
{
    const quint16 port = StandinProcess::closedPort();
    const LocalEngineFolder local(port, engineFolder());
    engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), port);
    wndTimeLine *first = arrange({ "two windows, neither run", Played::None, true });
    wndTimeLine *second = nullptr;
    for (wndTimeLine *window : std::as_const(windows)) {
        if (window && window != first)
            second = window;
    }
    ASSERT_NE(second, nullptr);

    choose(second, "EngineLaunchLocal");
    ASSERT_TRUE(waitUntil([&] { return local.port() == port; }));
    const ProcessHandle firstEngine = ProcessHandle::of(local.pids().first());
    ASSERT_TRUE(firstEngine.isRunning());
    choose(first, "EngineLaunchLocal");
    EXPECT_FALSE(firstEngine.isRunning());
    ASSERT_TRUE(waitUntil([&] { return local.starts() == 2; }));
    EXPECT_EQ(first->demo->GetDataFolder().name(), engines::ActiveDataFolderName);
    EXPECT_TRUE(waitUntil([&] { return ProcessHandle::of(local.pids().last()).isRunning(); }));

    const User other { second };
    toFront(second);
    other.drag(other.at(2.0f, 0), other.at(3.0f, 0));
    EXPECT_EQ(takeSentCommands().join(u'\n').toStdString(), "");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}

// A change in a section editor, made through its controls, and the button that writes it.
struct EditorChange
{
    const char *name;
    Row row;
    std::function<void(QDialog *)> change;
    // Whether a write sends the section to the engines.
    bool sends = true;
};

void toMaximum(QDialog *editor, const char *slider)
{
    User::in<QAbstractSlider>(editor, slider)->triggerAction(QAbstractSlider::SliderToMaximum);
}

// The controls are worked directly, not through the window system: the window may be closed
// already, and what still reaches its controls must write nothing.
void pushButton(QDialog *editor, const char *button)
{
    User::in<QPushButton>(editor, button)->click();
}

void lastRow(QDialog *editor, const char *popup)
{
    auto *box = User::in<QComboBox>(editor, popup);
    box->setCurrentIndex(box->count() - 1);
}

// clang-format off
const EditorChange editorChanges[] = {
    { "colour fader", Fader,
      [](QDialog *e) { toMaximum(e, "sldIniAlpha"); pushButton(e, "btnOK"); } },
    { "sound", Sound,
      [](QDialog *e) { lastRow(e, "popMP3File"); pushButton(e, "btnOK"); }, false },
    { "background", Background,
      [](QDialog *e) { lastRow(e, "popGraphicFile"); pushButton(e, "btnOK"); } },
    { "camera", Camera,
      [](QDialog *e) {
          User::in<QAbstractButton>(e, "chkFreeCamera")->click();
          pushButton(e, "btnOK");
      } },
    { "3D image", Image3D,
      [](QDialog *e) { toMaximum(e, "sldIniAlpha"); pushButton(e, "btnOK"); } },
    // Written as it changes.
    { "2D image", Image2D,
      [](QDialog *e) { toMaximum(e, "sldIniAlpha"); } },
};
// clang-format on

// A project window whose sections are one of each type with IDs from 1, as a project read
// from its file numbers them, and whose data folder offers a file to each section editor's
// popups. Section editors are opened from its timeline and worked in their modal loop.
class EditorsOnTheTimeline : public MainWindowsOnCopies
{
protected:
    void SetUp() override
    {
        MainWindowsOnCopies::SetUp();
        registerSectionEditors();
        wndTools::instance();
        window = openProject(QStringLiteral("show"));
    }
    void TearDown() override
    {
        delete wndTools::instance();
        MainWindowsOnCopies::TearDown();
    }

    // A fresh table of one section of each type, files in the data folder (which Undo makes
    // anew), the pointer tool and the timeline in front, and nothing queued for the engines.
    User freshSections() const
    {
        layOutEachType(*window->demo, 1);
        const FolderItem pool = window->demo->GetDataFolder().child(QStringLiteral("pool"));
        for (const char *file : { "music.mp3", "picture.jpg", "cameras/show.cam" })
            EXPECT_TRUE(FolderFiles::put(pool.child(QLatin1String(file)), {}));
        wndTools::instance()->selectPointer();
        toFront(window);
        window->cnvTimeLine()->setFocus();
        takeSentCommands();
        return User { window };
    }

    wndTimeLine *window = nullptr;
};

// How the section of an open editor goes. It is done in the editor's modal loop before the
// editor came to the front: the project window is still the active one there, with its
// timeline focused, so that a command queued before the editor opened (a shortcut pressed
// just after the double click) reaches it.
struct Going
{
    const char *name;
    std::function<void(const User &, Row)> go;
    // The command tells the open editors; Subdivide's dialog does not, and the editor learns
    // that its section went at its next write.
    bool closesAtOnce = true;
};

// The table as an undo snapshot: a project file in the project's "undo" folder, loaded by Undo.
void undoTo(const User &u, const classSections &table)
{
    const QDir undo(
        u.window->demo->GetProjectFolder().child(QStringLiteral("undo")).absolutePath());
    ASSERT_TRUE(undo.mkpath(QStringLiteral(".")));
    classDemo snapshot;
    *snapshot.sections = table;
    QString error;
    ASSERT_TRUE(ProjectFile::save(snapshot, undo.filePath(QStringLiteral("0")), &error))
        << error.toStdString();
    u.choose("EditUndo");
    EXPECT_FALSE(undo.exists(QStringLiteral("0")));
}

// clang-format off
const Going goings[] = {
    // Its one section takes ID 1 when read, which the colour fader had.
    { "Undo to a snapshot of one custom section",
      [](const User &u, Row) {
          classSections table = *u.window->demo->sections;
          for (int row = Image2D; row >= Fader; --row) {
              if (row != Custom)
                  table.Delete(row);
          }
          undoTo(u, table);
      } },
    // Read anew, each section takes the ID that the one before it had.
    { "Undo to a snapshot without the colour fader",
      [](const User &u, Row) {
          classSections table = *u.window->demo->sections;
          table.Delete(Fader);
          undoTo(u, table);
      } },
    { "Backspace on the section, selected",
      [](const User &u, Row row) {
          u.select(row);
          QTest::keyClick(u.canvas(), Qt::Key_Backspace);
      } },
    // Cut into two pieces, which take its place.
    { "Subdivide of the section",
      [](const User &u, Row row) {
          u.select(row);
          u.choose("ElementsSubdivide");
          User::in<QPushButton>(wndElementSubdivide::instance(), "btnOK")->click();
      }, false },
};
// clang-format on

TEST_F(EditorsOnTheTimeline, AnEditorWhoseSectionGoesClosesAndWritesNothing)
{
    for (const Going &going : goings) {
        for (const EditorChange &editor : editorChanges) {
            SCOPED_TRACE(std::string(going.name) + ", " + editor.name);
            const User u = freshSections();
            const int count = window->demo->sections->Count();
            u.inEditor(editor.row, [&](QDialog *e) {
                ASSERT_EQ(QApplication::activeWindow(), window);
                going.go(u, editor.row);
                ASSERT_NE(window->demo->sections->Count(), count);
                if (going.closesAtOnce) {
                    EXPECT_FALSE(e->isVisible());
                }
                const classSections gone = *window->demo->sections;
                takeSentCommands();

                editor.change(e);
                EXPECT_FALSE(e->isVisible());
                EXPECT_TRUE(*window->demo->sections == gone);
                EXPECT_EQ(takeSentCommands().join(u'\n').toStdString(), "");
            });
            EXPECT_EQ(dialogs.messages.join(u'\n').toStdString(), "");
        }
    }
}

// A section deleted before the editor's moves it up: the editor writes into it at its new row,
// and sends it by its ID.
TEST_F(EditorsOnTheTimeline, AnEditorWritesIntoItsSectionWhereADeleteBeforeItMovedIt)
{
    for (const EditorChange &editor : editorChanges) {
        SCOPED_TRACE(editor.name);
        const User u = freshSections();
        const Row deleted = editor.row == Fader ? Sound : Fader;
        const classSections &table = *window->demo->sections;
        const int id = table.GetID(editor.row);
        u.inEditor(editor.row, [&](QDialog *e) {
            u.select(deleted);
            QTest::keyClick(u.canvas(), Qt::Key_Backspace);
            EXPECT_TRUE(e->isVisible());
            const classSections before = *window->demo->sections;
            takeSentCommands();

            editor.change(e);
            const classSections &after = *window->demo->sections;
            ASSERT_EQ(after.IDs, before.IDs);
            for (int row = 0; row < after.Count(); ++row) {
                SCOPED_TRACE(row);
                if (after.GetID(row) == id)
                    EXPECT_NE(SectionRow::of(after, row), SectionRow::of(before, row));
                else
                    EXPECT_EQ(SectionRow::of(after, row), SectionRow::of(before, row));
            }
            const QStringList sent = takeSentCommands();
            EXPECT_EQ(sent.size(), editor.sends ? 1 : 0);
            for (const QString &command : sent)
                EXPECT_TRUE(command.startsWith(QStringLiteral("section::update::%1::").arg(id)))
                    << command.toStdString();
        });
        EXPECT_EQ(dialogs.messages.join(u'\n').toStdString(), "");
    }
}

} // namespace
