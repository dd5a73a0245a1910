#include "app/wndTimeLine.h"
#include "editing/CopyPaste.h"
#include "editors/cntCustom.h"
#include "editors/registerSectionEditors.h"
#include "engine/LinkTestSupport.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "scripts/SectionBlocks.h"
#include "support/EnvironmentGuard.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"
#include "timeline/classTimeline.h"
#include "timeline/wndElementSubdivide.h"
#include "timeline/wndReplace.h"
#include "timeline/wndTools.h"
#include "uikit/MenuRouter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A project window in front, on a new project of its own in a temporary application folder,
// with a colour fader, two custom sections and a 3D image, one per layer from 1 s to 4 s.
// Engine 0 is aimed where nothing listens, so that every command stays queued.
class PaneInMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("LUMIVOX_APP_FOLDER", app.path().toUtf8());
        registerSectionEditors();
        window = new wndTimeLine;
        window->init();
        demo = window->demo;
        initEnginesAway(demo);
        classSections &s = *demo->sections;
        s.Create(classSections::ColorFader, 0, 1.0f, 4.0f);
        for (const auto &[row, element, script] :
             { std::tuple { A, "efxA", "a 1" }, std::tuple { B, "efxB", "b 2" } }) {
            s.Create(classSections::Custom, row, 1.0f, 4.0f);
            s.SetString(row, 1, QLatin1String(element));
            s.SetString(row, 2, QLatin1String(script));
            s.SetBlending(row, 1, 1);
            s.SetBlending(row, 2, 1);
        }
        s.Create(classSections::Image3D, Image, 1.0f, 4.0f);
        window->cnvTimeLine()->setClock([this] { return now; });
        // The tools palette shows itself on the timeline's first use; it is there before, so
        // that the project window stays the active one.
        wndTools::instance();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        sent();
    }
    void TearDown() override
    {
        delete window;
        delete wndTools::instance();
        engines::release();
    }

    static QStringList sent() { return takeSentCommands(); }
    static QStringList updates(const QStringList &commands)
    {
        QStringList result;
        for (const QString &command : commands) {
            if (command.startsWith(QLatin1String("section::update::")))
                result.append(command);
        }
        return result;
    }

    // A click (or a double click) in the middle of a section's layer at 2.5 s, well after the
    // click before, through the window as the mouse makes it.
    void click(int layer, Qt::KeyboardModifiers modifiers = {}, bool twice = false)
    {
        now += 5'000'000;
        const QPoint at
            = window->cnvTimeLine()->mapTo(window, QPoint(16 + 25 * 5 / 2, 25 + 16 * layer));
        if (twice)
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, modifiers, at);
        else
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers, at);
    }

    cntCustom *pane() const { return window->cntCustomSection(); }
    template<typename T> T *get(const char *name) const
    {
        T *found = pane()->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPlainTextEdit *script() const { return get<QPlainTextEdit>("txtSectionScript"); }
    // What the pane shows: its element, its script, and whether it is parked.
    QString shown() const
    {
        return QStringLiteral("%1: %2%3")
            .arg(get<QComboBox>("popElement")->currentText(),
                 script()->toPlainText(),
                 script()->isEnabled() ? QString() : QStringLiteral(" (parked)"));
    }
    // Clicks into the script area, at the end of its text.
    void focusScript() const
    {
        QTest::mouseClick(script()->viewport(), Qt::LeftButton);
        QTest::keyClick(script(), Qt::Key_End, Qt::ControlModifier);
    }

    // Puts the table back, shows A alone in the pane as a click does, and types the text at
    // the end of its script, not applied.
    void typeOnA(const classSections &table, const char *typed)
    {
        *demo->sections = table;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        window->cnvTimeLine()->ClearSelection();
        click(A);
        focusScript();
        QTest::keyClicks(script(), typed);
    }

    static constexpr int A = 1, B = 2, Image = 3;
    EnvironmentGuard guard { "LUMIVOX_APP_FOLDER" };
    QTemporaryDir app;
    ScriptedDialogs dialogs;
    wndTimeLine *window = nullptr;
    std::shared_ptr<classDemo> demo;
    qint64 now = 0;
};

TEST_F(PaneInMainWindow, APressShowsACustomSectionAndAnotherTypeOpensItsEditorBesideIt)
{
    EXPECT_EQ(shown(), QLatin1String(":  (parked)"));
    click(A);
    EXPECT_EQ(shown(), QLatin1String("efxA: a 1"));
    focusScript();
    QTest::keyClicks(script(), " x");

    // A press on another custom section shows it; what was typed for the first is dropped.
    click(B);
    EXPECT_EQ(shown(), QLatin1String("efxB: b 2"));
    focusScript();
    QTest::keyClicks(script(), " y");

    // Shift adds the 3D image to the selection, which opens its editor; the pane stays.
    QStringList opened;
    QTimer::singleShot(0, [&] {
        auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        opened.append(editor->windowTitle());
        EXPECT_EQ(shown(), QLatin1String("efxB: b 2 y"));
        editor->reject();
    });
    click(Image, Qt::ShiftModifier);
    EXPECT_EQ(opened, QStringList({ "3D image" }));
    EXPECT_EQ(shown(), QLatin1String("efxB: b 2 y"));

    // A double click on the section shown asks for it again: the typing stays.
    click(B, {}, true);
    EXPECT_EQ(shown(), QLatin1String("efxB: b 2 y"));
    EXPECT_TRUE(get<QPushButton>("btnOK")->isEnabled());

    // A press on empty space parks the pane.
    now += 5'000'000;
    QTest::mouseClick(window->windowHandle(),
                      Qt::LeftButton,
                      {},
                      window->cnvTimeLine()->mapTo(window, QPoint(400, 180)));
    EXPECT_EQ(shown(), QLatin1String("efxB:  (parked)"));

    EXPECT_EQ(demo->sections->GetString(A, 2), QLatin1String("a 1"));
    EXPECT_EQ(demo->sections->GetString(B, 2), QLatin1String("b 2"));
    EXPECT_EQ(updates(sent()), QStringList());
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(PaneInMainWindow, ApplyEnterAndTheFactorsSendWhatIsStored)
{
    const QString head = QStringLiteral("section::update::%1::[efxA]\r\nid %1\r\nstart 1\r\nend "
                                        "4\r\nenabled 1\r\nlayer 1\r\n")
                             .arg(demo->sections->GetID(A));
    click(A);
    focusScript();
    auto *apply = get<QPushButton>("btnOK");
    EXPECT_FALSE(apply->isEnabled());
    QTest::keyClick(script(), Qt::Key_Return);
    QTest::keyClicks(script(), "z: 2");
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(updates(sent()), QStringList());

    QTest::keyClick(script(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(demo->sections->GetString(A, 2), QLatin1String("a 1\nz: 2"));
    EXPECT_EQ(updates(sent()), QStringList({ head + "blend ONE ONE\r\na 1\r\nz 2" }));
    EXPECT_FALSE(apply->isEnabled());

    // A factor goes out at once, with the script as stored, not as typed since.
    QTest::keyClicks(script(), " typed");
    QTest::keyClick(get<QWidget>("mnuBlendEnd"), Qt::Key_End);
    EXPECT_EQ(demo->sections->GetBlending(A, 2), 10);
    EXPECT_EQ(updates(sent()),
              QStringList({ head + "blend ONE SRC_ALPHA_SATURATE\r\na 1\r\nz 2" }));
    EXPECT_TRUE(apply->isEnabled());

    // An element emptied is written, and the engines, which would play on the block they had,
    // drop the section: a block without an element is none they can play.
    auto *element = get<QComboBox>("popElement");
    element->lineEdit()->selectAll();
    QTest::keyClick(element, Qt::Key_Delete);
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(demo->sections->GetString(A, 1), QString());
    EXPECT_EQ(demo->sections->GetString(A, 2), QLatin1String("a 1\nz: 2 typed"));
    EXPECT_EQ(sent(),
              QStringList({ QStringLiteral("section::delete::%1").arg(demo->sections->GetID(A)) }));
}

TEST_F(PaneInMainWindow, KeysTypedInThePaneStayInIt)
{
    CopyPaste::Clear();
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    using Keys = QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case
    {
        const char *name;
        bool onTheCanvas; // else in the script area of the section shown
        Keys keys;
        const char *script; // afterwards
        int selected; // sections selected afterwards
        QStringList commands; // sent
        int beeps;
        const char *clipboard;
    };
    // clang-format off
    const Case cases[] = {
        // From the timeline the keys reach the menu and the engines.
        { "Ctrl+A on the timeline selects every section, which parks the pane", true, { { Qt::Key_A, ctrl } }, "", 4, {}, 0, "on the clipboard" },
        { "Ctrl+Z on the timeline asks for an undo, which has none", true, { { Qt::Key_Z, ctrl } }, "a 1", 1, {}, 1, "on the clipboard" },
        { "space on the timeline plays", true, { { Qt::Key_Space, {} } }, "a 1", 1, { "command::play" }, 0, "on the clipboard" },
        // In the pane they edit its text.
        { "Ctrl+A and Ctrl+C copy the text, not sections", false, { { Qt::Key_A, ctrl }, { Qt::Key_C, ctrl } }, "a 1", 1, {}, 0, "a 1" },
        { "Ctrl+V pastes text, not sections", false, { { Qt::Key_V, ctrl } }, "a 1a 1", 1, {}, 0, "a 1" },
        { "Ctrl+Z undoes the typing", false, { { Qt::Key_Backspace, {} }, { Qt::Key_9, {} }, { Qt::Key_Z, ctrl } }, "a ", 1, {}, 0, "a 1" },
        { "space types a blank", false, { { Qt::Key_Space, {} } }, "a 1 ", 1, {}, 0, "a 1" },
        { "Backspace deletes a character, not the section", false, { { Qt::Key_Backspace, {} } }, "a ", 1, {}, 0, "a 1" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window->cnvTimeLine()->ClearSelection();
        click(A);
        if (c.onTheCanvas)
            window->cnvTimeLine()->setFocus();
        else
            focusScript();
        dialogs.beeps = 0;
        sent();
        for (const auto &[key, modifiers] : c.keys)
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // A menu command chosen by its shortcut runs from the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_EQ(script()->toPlainText(), QLatin1String(c.script));
        EXPECT_EQ(window->cnvTimeLine()->GetNumSelectedSections(), c.selected);
        EXPECT_EQ(demo->sections->Count(), 4);
        EXPECT_EQ(sent(), c.commands);
        EXPECT_EQ(dialogs.beeps, c.beeps);
        EXPECT_EQ(CopyPaste::Count(), 0);
        EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String(c.clipboard));
    }
}

TEST_F(PaneInMainWindow, ASectionDeletedOrReloadedUnderThePaneIsNeverMistakenForAnother)
{
    const classSections original = *demo->sections;
    struct Case
    {
        const char *name;
        std::function<void()> meanwhile; // while A is shown with a typed script
        // Afterwards, before Apply: the pane still holds the typed script, for no section.
        bool stillShown;
    };
    const Case cases[] = {
        { "Backspace on the timeline deletes it and parks the pane",
          [&] {
              window->cnvTimeLine()->setFocus();
              QTest::keyClick(window->cnvTimeLine(), Qt::Key_Backspace);
          },
          false },
        { "Subdivide deletes it while it is shown again with a script typed",
          [&] {
              window->cnvTimeLine()->setFocus();
              MenuRouter::instance().dispatch(QStringLiteral("ElementsSubdivide"));
              // Opening the dialog cleared the selection; the section is shown again.
              click(A);
              focusScript();
              QTest::keyClicks(script(), " again");
              wndElementSubdivide *subdivide = wndElementSubdivide::instance();
              QTest::mouseClick(subdivide->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
          },
          true },
        { "Undo loads a table without it",
          [&] {
              classDemo snapshot;
              *snapshot.sections = *demo->sections;
              snapshot.DeleteSection(A);
              const QDir undo(QDir(demo->GetProjectFolder().absolutePath()).filePath("undo"));
              ASSERT_TRUE(undo.mkpath(QStringLiteral(".")));
              QString error;
              ASSERT_TRUE(ProjectFile::save(snapshot, undo.filePath(QStringLiteral("0")), &error))
                  << error.toStdString();
              MenuRouter::instance().dispatch(QStringLiteral("EditUndo"));
              ASSERT_EQ(demo->sections->Count(), 3) << dialogs.messages.join(u'|').toStdString();
          },
          // The reloaded table numbers its sections afresh, so Undo clears the selection, and
          // with it the pane.
          false },
    };
    const QString gone = QStringLiteral("The custom section is gone\n\nThe section shown in the "
                                        "custom pane no longer exists, so the element and the "
                                        "script in the pane were applied to no section. Copy "
                                        "the script from the pane to keep it.");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeOnA(original, " new");
        c.meanwhile();
        EXPECT_EQ(script()->isEnabled(), c.stillShown);
        const QString typed = script()->toPlainText();
        const classSections before = *demo->sections;
        sent();
        dialogs.messages.clear();

        // Apply, and a blend factor, which would write at once, each say so in a box; the
        // typed script stays in the pane, to be copied.
        QTest::mouseClick(get<QPushButton>("btnOK"), Qt::LeftButton);
        QTest::keyClick(get<QWidget>("mnuBlendStart"), Qt::Key_End);

        EXPECT_EQ(dialogs.messages, c.stillShown ? QStringList({ gone, gone }) : QStringList());
        EXPECT_EQ(script()->isEnabled(), c.stillShown);
        EXPECT_EQ(script()->toPlainText(), typed);
        EXPECT_TRUE(*demo->sections == before);
        EXPECT_EQ(sent(), QStringList());
    }
}

// A custom section gone while a script typed for it waits: the question at Close names the
// script as one for a section that no longer exists, and Save there applies it nowhere, says so
// in a box, and closes nothing.
TEST_F(PaneInMainWindow, SaveAtCloseForASectionThatIsGoneSaysWhyAndClosesNothing)
{
    const int id = demo->sections->GetID(A);
    window->cnvTimeLine()->setFocus();
    click(A);
    MenuRouter::instance().dispatch(QStringLiteral("ElementsSubdivide"));
    click(A);
    focusScript();
    QTest::keyClicks(script(), " new");
    QTest::mouseClick(wndElementSubdivide::instance()->findChild<QPushButton *>("btnOK"),
                      Qt::LeftButton);
    ASSERT_FALSE(demo->sections->IDs.contains(id));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    dialogs.answers.push_back(Dialogs::Answer::Save);
    MenuRouter::instance().dispatch(QStringLiteral("FileClose"));
    EXPECT_EQ(dialogs.questions,
              QStringList({ "Do you want to save the changes you made to \"Untitled Project\" "
                            "and to the script typed in the custom pane for a section that no "
                            "longer exists before closing?" }));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().startsWith(QLatin1String("The custom section is gone")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(script()->toPlainText(), QLatin1String("a 1 new"));
}

// A template read into the pane and applied leaves nothing waiting, whatever line ends the
// template file has: Close asks about the project alone.
TEST_F(PaneInMainWindow, AnAppliedTemplateLeavesNothingToAskAboutWhateverItsLineEnds)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "CR LF, as the starter templates have", "flash 1\r\nspeed 2\r\n" },
        { "LF", "flash 1\nspeed 2\n" },
        { "CR", "flash 1\rspeed 2\r" },
        { "mixed", "flash 1\r\nspeed 2\nfade 3\rend" },
    };
    const FolderItem file(
        app.filePath(QStringLiteral("Engines/Marovin/CodeTemplates/efxA/white flash.template")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FolderFiles::put(file, c.bytes));
        window->cnvTimeLine()->ClearSelection();
        click(A);
        QLineEdit *name = get<QComboBox>("popTemplate")->lineEdit();
        name->clear();
        QTest::keyClicks(name, "white flash");
        QTest::keyClick(name, Qt::Key_Return);
        QTest::mouseClick(get<QPushButton>("btnOK"), Qt::LeftButton);
        EXPECT_EQ(demo->sections->GetString(A, 2), QString::fromUtf8(c.bytes));

        dialogs.questions.clear();
        MenuRouter::instance().dispatch(QStringLiteral("FileClose"));
        EXPECT_EQ(dialogs.questions,
                  QStringList({ "Do you want to save the changes you made to \"Untitled "
                                "Project\" before closing?" }));
        EXPECT_TRUE(window->isVisible());
    }
}

// With the pane on A, A and B are selected and Script Replace changes one of them; a line is
// then added in the pane and applied.
TEST_F(PaneInMainWindow, AScriptReplacedUnderThePaneIsShownAndNeverWrittenBackUnasked)
{
    const classSections original = *demo->sections;
    // The update that sends the row with the script.
    const auto update = [&](int row, const char *text) {
        classSections s = *demo->sections;
        s.SetString(row, 2, QLatin1String(text));
        return QStringLiteral("section::update::%1::").arg(s.GetID(row))
            + SectionBlocks::GetScript(s, row);
    };
    struct Case
    {
        const char *name;
        const char *typed; // in the pane before the replace, not applied
        const char *before, *after; // the replace
        Dialogs::Answer answer; // to the question, if asked
        const char *shown; // by the pane after the replace
        int questions;
        const char *stored; // A's script in the end
        QStringList sent;
    };
    // clang-format off
    const Case cases[] = {
        { "the pane shows the replaced script, which Apply writes on",
          "", " 1", " 0.75", Dialogs::Answer::Cancel, "efxA: a 0.75", 0, "a 0.75\nmore",
          { update(A, "a 0.75"), update(A, "a 0.75\nmore") } },
        { "typed text stays, and Replace writes it over the replaced script",
          " x", " 1", " 0.75", Dialogs::Answer::Replace, "efxA: a 1 x", 1, "a 1 x\nmore",
          { update(A, "a 0.75"), update(A, "a 1 x\nmore") } },
        { "typed text stays, and Cancel keeps the replaced script",
          " x", " 1", " 0.75", Dialogs::Answer::Cancel, "efxA: a 1 x", 1, "a 0.75",
          { update(A, "a 0.75") } },
        { "a replace in another section asks nothing",
          " x", " 2", " 3", Dialogs::Answer::Cancel, "efxA: a 1 x", 0, "a 1 x\nmore",
          { update(B, "b 3"), update(A, "a 1 x\nmore") } },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeOnA(original, c.typed);
        window->cnvTimeLine()->AddSectionToSelection(B);
        dialogs.questions.clear();
        dialogs.answers = { c.answer };
        sent();

        window->cnvTimeLine()->setFocus();
        MenuRouter::instance().dispatch(QStringLiteral("EditReplace"));
        wndReplace *replace = wndReplace::instance();
        replace->findChild<QPlainTextEdit *>("txtBefore")->setPlainText(QLatin1String(c.before));
        replace->findChild<QPlainTextEdit *>("txtAfter")->setPlainText(QLatin1String(c.after));
        QTest::mouseClick(replace->findChild<QPushButton *>("btnReplace"), Qt::LeftButton);
        EXPECT_EQ(shown(), QLatin1String(c.shown));

        focusScript();
        QTest::keyClick(script(), Qt::Key_Return);
        QTest::keyClicks(script(), "more");
        QTest::mouseClick(get<QPushButton>("btnOK"), Qt::LeftButton);
        EXPECT_EQ(dialogs.questions.size(), c.questions);
        EXPECT_EQ(demo->sections->GetString(A, 2), QLatin1String(c.stored));
        EXPECT_EQ(updates(sent()), c.sent);
    }
}

TEST_F(PaneInMainWindow, TheSplitterMovesThePaneAndItsControls)
{
    QWidget *surface = window->surface();
    QTest::mouseMove(surface, QPoint(300, 256));
    ASSERT_EQ(surface->cursor().shape(), Qt::SplitVCursor);
    QMouseEvent drag(QEvent::MouseMove,
                     QPointF(300, 300),
                     surface->mapToGlobal(QPointF(300, 300)),
                     Qt::NoButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(surface, &drag);
    EXPECT_EQ(pane()->geometry(), QRect(124, 302, 512, 288));
    EXPECT_EQ(script()->geometry(), QRect(0, 0, 369, 288));
    EXPECT_EQ(get<QWidget>("btnOK")->geometry(), QRect(450, 255, 50, 20));
    EXPECT_EQ(get<QWidget>("popElement")->geometry(), QRect(377, 19, 126, 22));
}

} // namespace
