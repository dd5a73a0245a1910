/*
 * Checks the custom-section pane as a user meets it: which rows it shows or parks, how Apply and
 * Enter write the element (string 1) and script (string 2) and send an update block, how blend
 * factors write and send at once, and how templates are listed, loaded, saved and refused. Pane
 * finds controls by object name, drives them with key and mouse events, and renders the pane's
 * whole state as one line to compare. The CustomPane fixture points the application folder at a
 * temporary one with template files, builds a colour fader and three custom sections, shows the
 * pane active, and drains the frames sent so far.
 */
#include "EditorFixture.h"

#include "editors/NameComboBox.h"
#include "editors/cntCustom.h"
#include "editors/mnuBlending.h"
#include "scripts/SectionBlocks.h"
#include "support/EnvironmentGuard.h"
#include "support/FileSizeLimit.h"
#include "support/PermissionsBind.h"
#include "support/TrapFifo.h"
#include "trace/DebugTrace.h"
#include "uikit/TextArea.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// The pane as the user meets it: its controls by name, worked by real events, and its state
// in one line.
struct Pane
{
    // Not owned: it points at the fixture's pane, which outlives every Pane use.
    cntCustom *pane;

    // Searches the pane's descendants by object name. A missing control records a failure naming
    // it and returns nullptr.
    template<typename T> T *get(const char *name) const
    {
        T *found = pane->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TextArea *script() const { return get<TextArea>("txtSectionScript"); }
    NameComboBox *box(const char *name) const { return get<NameComboBox>(name); }

    // "<element box> | <template box> | <source>, <destination> | '<script>' | <buttons>": a
    // box as '<text>' [<rows>], "(off)" after a disabled control, "-" for a factor without a
    // row, and the buttons that are enabled ("-" for none).
    QString state() const
    {
        // Adds " (off)" only for a disabled widget, so enabled controls add nothing to the line.
        const auto off = [](const QWidget *w) {
            return w->isEnabled() ? QString() : QStringLiteral(" (off)");
        };
        // The current text in quotes, then every row in list order, e.g. "'efxFlash' [efxEmpty,
        // efxFlash, efxText]".
        const auto nameBox = [&](const char *name) {
            const NameComboBox *b = box(name);
            QStringList rows;
            for (int i = 0; i < b->count(); ++i)
                rows.append(b->itemText(i));
            return QStringLiteral("'%1' [%2]%3").arg(b->currentText(), rows.join(u", "), off(b));
        };
        // No current row (index -1) shows as "-". Otherwise the row's text, e.g. "Source Alpha".
        const auto factor = [&](const char *name) {
            const auto *p = get<mnuBlending>(name);
            return (p->currentIndex() < 0 ? QStringLiteral("-") : p->currentText()) + off(p);
        };
        // The texts of the enabled buttons, OK first. The expected states show OK's text as
        // "Apply".
        QStringList buttons;
        for (const char *name : { "btnOK", "btnSave" }) {
            const auto *b = get<QPushButton>(name);
            if (b->isEnabled())
                buttons.append(b->text());
        }
        // The multi-argument arg fills %1 to %7 in one pass, so a '%' inside a script or a name is
        // not replaced again.
        return QStringLiteral("%1 | %2 | %3, %4 | '%5'%6 | %7")
            .arg(nameBox("popElement"),
                 nameBox("popTemplate"),
                 factor("mnuBlendStart"),
                 factor("mnuBlendEnd"),
                 script()->exactText(),
                 off(script()),
                 buttons.isEmpty() ? QStringLiteral("-") : buttons.join(u' '));
    }

    // Types the text key by key: a line end with Return, a letter beyond ASCII as a key that
    // carries it.
    void type(const char *control, const QString &text) const
    {
        QWidget *target = get<QWidget>(control);
        // A '\n' becomes a Return key. Other ASCII characters are clicked as their key. Anything
        // else, such as the 'é' in "fade été", goes as an unknown key that carries the character
        // as its text.
        for (QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(target, Qt::Key_Return);
            else if (c.unicode() < 0x80)
                QTest::keyClick(target, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), {});
        }
    }
    void key(const char *control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(get<QWidget>(control), key, modifiers);
    }
    void press(const char *button) const
    {
        // A disabled button takes no click, so pressing Save or OK while off writes nothing, which
        // several tests rely on.
        QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton);
    }
    // Empties a name box as the user does: everything selected, then deleted.
    void clearBox(const char *name) const
    {
        // Select all, then Delete, empties the box through its line edit, as a user would, rather
        // than setting the text directly.
        box(name)->lineEdit()->selectAll();
        key(name, Qt::Key_Delete);
    }
    // Picks a row from the box's open list with the mouse.
    void choose(const char *name, const QString &row) const
    {
        NameComboBox *b = box(name);
        // The list is opened first so its rows are laid out and visualRect gives a real place to
        // click.
        b->showPopup();
        QAbstractItemView *list = b->view();
        // Exact and case-sensitive, so "title" matches neither "TITLE" nor "title2".
        const int at = b->findText(row, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A failing ASSERT here returns from choose only. The test goes on, with the failure
        // recorded.
        ASSERT_GE(at, 0) << row.toStdString();
        QTest::mouseClick(list->viewport(),
                          Qt::LeftButton,
                          {},
                          list->visualRect(list->model()->index(at, 0)).center());
    }
};

// Three custom sections after a colour fader, shown in a pane of the main window's size, with
// an application folder whose templates folder holds three elements.
class CustomPane : public EditorFixture
{
protected:
    CustomPane()
    {
        // Points the application folder at the temporary one. The guard member for this variable
        // is declared, and so built, before this body runs.
        qputenv("LUMIVOX_APP_FOLDER", app.path().toUtf8());
        // Two element folders with two templates each. The pane lists a template by its file name
        // without ".template", e.g. "slow pulse".
        for (const auto &[path, bytes] :
             std::initializer_list<std::pair<const char *, QByteArray>> {
                 { "efxFlash/slow pulse.template", "pulse 0.5\r\nspeed 1\r\n" },
                 { "efxFlash/white flash.template", "color 1 1 1\r\n" },
                 { "efxText/title.template", "text Title\n" },
                 { "efxText/title2.template", "text Title 2\n" },
             })
            EXPECT_TRUE(FolderFiles::put(templates().child(QLatin1String(path)), bytes));
        // An element folder with no templates is still listed, as "efxEmpty" in the expected
        // states shows.
        EXPECT_TRUE(templates().child(QStringLiteral("efxEmpty")).createAsFolder());

        // Row 0: a colour fader, which the pane parks on.
        sections().Create(classSections::ColorFader, 0, 0.0f, 1.0f);
        // Flash at row 1. Layer 2, start 1 and end 5 come back in its blocks as "layer 2", "start
        // 1", "end 5".
        sections().Create(classSections::Custom, 2, 1.0f, 5.0f);
        sections().SetString(Flash, 1, QStringLiteral("efxFlash"));
        // Stored with CR LF and a colon. The pane shows "\n" line ends, and the blocks sent carry
        // "speed 2" without the colon.
        sections().SetString(Flash, 2, QStringLiteral("flash 1\r\nspeed: 2"));
        // String 3 is never touched by the pane; the row comparisons check that it stays "kept".
        sections().SetString(Flash, 3, QStringLiteral("kept"));
        // The expected states show 6 as "Source Alpha" and 7 as "One minus Source Alpha", sent as
        // SRC_ALPHA ONE_MINUS_SRC_ALPHA.
        sections().SetBlending(Flash, 1, 6);
        sections().SetBlending(Flash, 2, 7);
        // Fresh at row 2: a custom section with no element and no script, so it shows empty boxes
        // and "Zeroes" factors.
        sections().Create(classSections::Custom, 3, 2.0f, 3.0f);
        // Text at row 3: layer 4, start 0.5, end 2.5. Blending 1 shows as "Ones" and is sent as
        // ONE.
        sections().Create(classSections::Custom, 4, 0.5f, 2.5f);
        sections().SetString(Text, 1, QStringLiteral("efxText"));
        sections().SetString(Text, 2, QStringLiteral("text Hi"));
        sections().SetBlending(Text, 1, 1);
        sections().SetBlending(Text, 2, 1);
        // Fresh was drawn without an element: the engines were not given it.
        engines::createSection(*demo, Fresh);

        // The size that the geometry test marks as the one the main window shows.
        pane.resize(512, 332);
        pane.show();
        pane.activateWindow();
        // An active window makes focus and key clicks behave as they do for the user.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&pane));
        // Drops the frames made while building the sections, so every test starts with none sent.
        sent();
    }

    FolderItem templates() const
    {
        return FolderItem(app.path()).child(QStringLiteral("Engines/Marovin/CodeTemplates"));
    }
    // Row numbers of the three custom sections; row 0 is the colour fader.
    static constexpr int Flash = 1, Fresh = 2, Text = 3;
    // Flash as first shown: its element, efxFlash's two templates with none current, its two
    // factors, the script with "\n" line ends, and no button enabled.
    static inline const char *const FlashShown
        = "'efxFlash' [efxEmpty, efxFlash, efxText] | '' [slow pulse, white flash] | Source "
          "Alpha, One minus Source Alpha | 'flash 1\nspeed: 2' | -";

    EnvironmentGuard guard { "LUMIVOX_APP_FOLDER" };
    QTemporaryDir app;
    cntCustom pane;
    // Declared after pane, so it points at an already built member.
    Pane p { &pane };
};

TEST_F(CustomPane, ShowsCustomSectionsAndParksWithoutWritingOrSending)
{
    struct Step
    {
        // The row given to init. -2 means no init at all: the pane as it is made.
        int row; // given to init
        const char *shown;
    };
    // clang-format off
    const Step steps[] = {
        // As the main window makes it, before any project.
        { -2, "'' [] (off) | '' [] (off) | Zeroes (off), Zeroes (off) | '' (off) | -" },
        { Flash, FlashShown },
        // Parked: only the script goes; the rest stays, disabled.
        { -1, "'efxFlash' [efxEmpty, efxFlash, efxText] (off) | '' [slow pulse, white flash] (off) | Source Alpha (off), One minus Source Alpha (off) | '' (off) | -" },
        // No element: the template list stays as it was.
        { Fresh, "'' [efxEmpty, efxFlash, efxText] | '' [slow pulse, white flash] | Zeroes, Zeroes | '' | -" },
        { Text, "'efxText' [efxEmpty, efxFlash, efxText] | '' [title, title2] | Ones, Ones | 'text Hi' | -" },
        // A row that is not a custom section parks the pane.
        { 0, "'efxText' [efxEmpty, efxFlash, efxText] (off) | '' [title, title2] (off) | Ones (off), Ones (off) | '' (off) | -" },
        { 9, "'efxText' [efxEmpty, efxFlash, efxText] (off) | '' [title, title2] (off) | Ones (off), Ones (off) | '' (off) | -" },
        { Flash, FlashShown },
    };
    // clang-format on
    const classSections before = sections();
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "init " << s.row);
        // Each step inits on the same pane, so the state carries over from the step before; "No
        // element" and "parks" depend on that.
        if (s.row != -2)
            pane.init(demo, s.row);
        EXPECT_EQ(p.state(), QLatin1String(s.shown));
        EXPECT_EQ(sent(), QStringList());
        EXPECT_EQ(dialogs.messages, QStringList());
    }
    // Showing and parking never writes into the table.
    EXPECT_TRUE(sections() == before);

    // Without a templates folder the element box has no rows and the template box keeps its.
    Files::deleteFolder(templates());
    // With the templates folder gone, showing Text empties the element list, but the template list
    // still holds efxFlash's rows from earlier.
    pane.init(demo, Text);
    EXPECT_EQ(
        p.state(),
        QLatin1String("'efxText' [] | '' [slow pulse, white flash] | Ones, Ones | 'text Hi' | -"));
}

TEST_F(CustomPane, ApplyOrEnterWritesTheElementAndTheScriptAndSendsTheSection)
{
    struct Case
    {
        const char *name;
        int row;
        // Runs with the script area focused, set by the loop.
        std::function<void(const Pane &)> act;
        const char *shown; // the pane afterwards
        // Expected strings 1 and 2 of the row afterwards. All other columns must stay as they
        // were.
        const char *element, *script; // strings 1 and 2 afterwards
        // Blocks without their prefix. The loop adds "section::update::<id>::" to each.
        QStringList blocks; // sent
    };
    // clang-format off
    const Case cases[] = {
        { "typing enables Apply, emptying disables it, Apply writes and disables it", Flash,
          [](const Pane &p) {
              // Ctrl+End moves the cursor to the end of the script; the text is then added after
              // it.
              p.key("txtSectionScript", Qt::Key_End, Qt::ControlModifier);
              p.type("txtSectionScript", QStringLiteral("\nfade \u00e9t\u00e9"));
              EXPECT_TRUE(p.get<QPushButton>("btnOK")->isEnabled());
              p.press("btnOK");
          },
          "'efxFlash' [efxEmpty, efxFlash, efxText] | '' [slow pulse, white flash] | Source Alpha, One minus Source Alpha | 'flash 1\nspeed: 2\nfade \u00e9t\u00e9' | -",
          "efxFlash", "flash 1\nspeed: 2\nfade \u00e9t\u00e9",
          { "[efxFlash]\r\nid 41\r\nstart 1\r\nend 5\r\nenabled 1\r\nlayer 2\r\nblend SRC_ALPHA ONE_MINUS_SRC_ALPHA\r\nflash 1\r\nspeed 2\r\nfade \u00e9t\u00e9" } },
        { "an emptied script disables Apply again", Flash,
          [](const Pane &p) {
              // Ctrl+A with Delete empties the area. The state shows no button on, and the row
              // stays unwritten.
              p.key("txtSectionScript", Qt::Key_A, Qt::ControlModifier);
              p.key("txtSectionScript", Qt::Key_Delete);
          },
          "'efxFlash' [efxEmpty, efxFlash, efxText] | '' [slow pulse, white flash] | Source Alpha, One minus Source Alpha | '' | -",
          "efxFlash", "flash 1\r\nspeed: 2", {} },
        { "Return makes a new line and writes nothing", Flash,
          [](const Pane &p) { p.key("txtSectionScript", Qt::Key_Return); },
          "'efxFlash' [efxEmpty, efxFlash, efxText] | '' [slow pulse, white flash] | Source Alpha, One minus Source Alpha | '\nflash 1\nspeed: 2' | Apply",
          "efxFlash", "flash 1\r\nspeed: 2", {} },
        { "a new element alone leaves Apply off; Enter writes it with the script as the area gives it", Flash,
          [](const Pane &p) {
              // Typing a new element alone does not enable Apply. Keypad Enter in the script then
              // writes both strings.
              p.clearBox("popElement");
              p.type("popElement", QStringLiteral("efxText"));
              EXPECT_FALSE(p.get<QPushButton>("btnOK")->isEnabled());
              // The stored script now has "\n", not the fixture's CR LF: Enter writes the area's
              // text even though only the element changed.
              p.key("txtSectionScript", Qt::Key_Enter, Qt::KeypadModifier);
          },
          "'efxText' [efxEmpty, efxFlash, efxText] | '' [title, title2] | Source Alpha, One minus Source Alpha | 'flash 1\nspeed: 2' | -",
          "efxText", "flash 1\nspeed: 2",
          { "[efxText]\r\nid 41\r\nstart 1\r\nend 5\r\nenabled 1\r\nlayer 2\r\nblend SRC_ALPHA ONE_MINUS_SRC_ALPHA\r\nflash 1\r\nspeed 2" } },
        { "Enter in an empty script writes it empty and sends", Text,
          [](const Pane &p) {
              p.key("txtSectionScript", Qt::Key_A, Qt::ControlModifier);
              p.key("txtSectionScript", Qt::Key_Backspace);
              // Keypad Enter on an empty area writes an empty script. The block then ends right
              // after its blend line.
              p.key("txtSectionScript", Qt::Key_Enter, Qt::KeypadModifier);
          },
          "'efxText' [efxEmpty, efxFlash, efxText] | '' [title, title2] | Ones, Ones | '' | -",
          "efxText", "",
          { "[efxText]\r\nid 43\r\nstart 0.5\r\nend 2.5\r\nenabled 1\r\nlayer 4\r\nblend ONE ONE\r\n" } },
        { "an element pasted with line ends is stored with CR LF", Text,
          [](const Pane &p) {
              // The block head shows each CR and each LF of the element as a space, giving "[efx
              // Two  Lines]". The template list is empty because no folder has that name.
              QApplication::clipboard()->setText(QStringLiteral("efx\nTwo\nLines"));
              p.clearBox("popElement");
              p.key("popElement", Qt::Key_V, Qt::ControlModifier);
              // Enter without the keypad flag, in the script area, also applies here.
              p.key("txtSectionScript", Qt::Key_Enter);
          },
          "'efx\nTwo\nLines' [efxEmpty, efxFlash, efxText] | '' [] | Ones, Ones | 'text Hi' | -",
          "efx\r\nTwo\r\nLines", "text Hi",
          { "[efx  Two  Lines]\r\nid 43\r\nstart 0.5\r\nend 2.5\r\nenabled 1\r\nlayer 4\r\nblend ONE ONE\r\ntext Hi" } },
        { "a no-break space typed into the script is stored as one", Text,
          [](const Pane &p) {
              p.key("txtSectionScript", Qt::Key_End, Qt::ControlModifier);
              // The no-break space comes back unchanged in the stored script and in the block.
              p.type("txtSectionScript", QStringLiteral("\u00a0!"));
              p.press("btnOK");
          },
          "'efxText' [efxEmpty, efxFlash, efxText] | '' [title, title2] | Ones, Ones | 'text Hi\u00a0!' | -",
          "efxText", "text Hi\u00a0!",
          { "[efxText]\r\nid 43\r\nstart 0.5\r\nend 2.5\r\nenabled 1\r\nlayer 4\r\nblend ONE ONE\r\ntext Hi\u00a0!" } },
        { "a section without an element is written, and nothing is sent", Fresh,
          [](const Pane &p) {
              // Fresh has no element. Apply writes the script, and the expected blocks are empty.
              p.type("txtSectionScript", QStringLiteral("x 1"));
              p.press("btnOK");
          },
          "'' [efxEmpty, efxFlash, efxText] | '' [slow pulse, white flash] | Zeroes, Zeroes | 'x 1' | -",
          "", "x 1", {} },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The row as the fixture made it, or as the previous case left it once restored below.
        const SectionRow before = SectionRow::of(sections(), c.row);
        // Each case from the same lists: those of the element of Flash.
        pane.init(demo, -1);
        pane.init(demo, Flash);
        pane.init(demo, c.row);
        p.script()->setFocus();
        c.act(p);
        EXPECT_EQ(p.state(), QString::fromUtf8(c.shown));
        // Only strings 1 and 2 may change; strings[0] is string 1.
        SectionRow expected = before;
        expected.strings[0] = QString::fromUtf8(c.element);
        expected.strings[1] = QString::fromUtf8(c.script);
        EXPECT_EQ(SectionRow::of(sections(), c.row), expected);
        // Each expected block is prefixed with the row's current ID from GetID, e.g. 41 for Flash.
        QStringList updates;
        for (const QString &block : c.blocks)
            updates.append(
                QStringLiteral("section::update::%1::%2").arg(sections().GetID(c.row)).arg(block));
        EXPECT_EQ(sent(), updates);
        // The next case starts from the section as the fixture made it.
        for (int k = 1; k <= 2; ++k)
            sections().SetString(c.row, k, before.strings[k - 1]);
    }
}

TEST_F(CustomPane, AChosenBlendFactorIsWrittenAndSentAtOnceWithTheStoredScript)
{
    // Flash starts with blending 6 and 7.
    pane.init(demo, Flash);
    p.script()->setFocus();
    p.type("txtSectionScript", QStringLiteral("typed "));
    // Down moves the start factor from 6 to 7. Home sets the end factor to 0; both are written at
    // once.
    p.key("mnuBlendStart", Qt::Key_Down);
    p.key("mnuBlendEnd", Qt::Key_Home);
    EXPECT_EQ(sections().GetBlending(Flash, 1), 7);
    EXPECT_EQ(sections().GetBlending(Flash, 2), 0);
    // The factors write without the typed text: the stored script is unchanged.
    EXPECT_EQ(sections().GetString(Flash, 2), QLatin1String("flash 1\r\nspeed: 2"));
    const QString head
        = QStringLiteral("section::update::41::[efxFlash]\r\nid 41\r\nstart 1\r\nend "
                         "5\r\nenabled 1\r\nlayer 2\r\n");
    // One block per factor, each with the stored script. The second still carries the first's
    // change as its start factor.
    EXPECT_EQ(
        sent(),
        QStringList({ head + "blend ONE_MINUS_SRC_ALPHA ONE_MINUS_SRC_ALPHA\r\nflash 1\r\nspeed 2",
                      head + "blend ONE_MINUS_SRC_ALPHA ZERO\r\nflash 1\r\nspeed 2" }));
    // What is typed still waits for Apply.
    EXPECT_TRUE(p.get<QPushButton>("btnOK")->isEnabled());
    EXPECT_EQ(p.script()->toPlainText(), QLatin1String("typed flash 1\nspeed: 2"));
}

// The section is looked up afresh for each write. One that is gone takes no write: a box says
// so, and the script typed for it stays in the pane, which a table put in the project's place
// does not change, whatever IDs its sections share.
TEST_F(CustomPane, WritesOnlyTheSectionItShowsWhereverItsRowHasGone)
{
    struct Case
    {
        const char *name;
        // Done after the user typed, before the write is tried.
        std::function<void(classDemo &)> meanwhile; // done to the project while Flash is shown
        // Where Flash then stands, e.g. row 0 once row 0 is deleted, or -1 when no row holds it.
        int row; // where the section shown is then, -1 for gone
    };
    const Case cases[] = {
        { "a section before it deleted: it is written at its new row",
          [](classDemo &d) { d.DeleteSection(0); },
          Flash - 1 },
        { "another table with the same sections put in the project's place",
          [](classDemo &d) {
              // A copy holds sections with the same IDs in the same rows. It still counts as a
              // gone section, as the -1 below says.
              const classSections copy = *d.sections;
              d.sections = std::make_shared<classSections>(copy);
          },
          -1 },
        { "the section deleted", [](classDemo &d) { d.DeleteSection(Flash); }, -1 },
        { "its row given to another type",
          [](classDemo &d) {
              // Same ID, another type in that row: also taken as gone.
              d.sections->script.at(Flash, classSections::ColType) = classSections::ColorFader;
          },
          -1 },
    };
    // Shared starting table. Each run gets a fresh copy, so deletes from one run do not reach the
    // next.
    const auto original = std::make_shared<classSections>(sections());
    for (const Case &c : cases) {
        for (bool viaBlend : { false, true }) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (viaBlend ? ", a factor chosen" : ", Apply"));
            demo->sections = std::make_shared<classSections>(*original);
            // Park, then show Flash, so the typed text starts from the fixture's script.
            pane.init(demo, -1);
            pane.init(demo, Flash);
            p.script()->setFocus();
            p.type("txtSectionScript", QStringLiteral("new "));
            // The project changes after "new " is typed, so the write has to look the section up
            // again.
            c.meanwhile(*demo);
            const classSections before = sections();
            sent();
            // Cleared so that only the box from this write is counted.
            dialogs.messages.clear();

            if (viaBlend)
                p.key("mnuBlendStart", Qt::Key_Home);
            else
                p.press("btnOK");

            // Whether written or refused, the area stays enabled and keeps the typed text.
            EXPECT_TRUE(p.get<QWidget>("txtSectionScript")->isEnabled());
            EXPECT_EQ(p.script()->toPlainText(), QLatin1String("new flash 1\nspeed: 2"));
            // One box, and only when the section is gone.
            EXPECT_EQ(dialogs.messages.size(), c.row < 0 ? 1 : 0);
            classSections expected = before;
            if (c.row >= 0) {
                // Home sets the start factor to 0 at the section's new row. Apply writes the typed
                // script, with "\n" line ends, as string 2.
                if (viaBlend)
                    expected.SetBlending(c.row, 1, 0);
                else
                    expected.SetString(c.row, 2, QStringLiteral("new flash 1\nspeed: 2"));
            }
            EXPECT_TRUE(sections() == expected);
            const QStringList frames = sent();
            // One block when written, none when gone.
            ASSERT_EQ(frames.size(), c.row >= 0 ? 1 : 0);
            if (c.row >= 0) {
                // The ID stays 41 wherever the row went, e.g. at row 0 after the deletion before
                // it.
                EXPECT_TRUE(frames[0].startsWith(QLatin1String("section::update::41::[efxFlash]")));
            }
        }
    }
}

TEST_F(CustomPane, AskedAgainForTheSectionItShowsItKeepsWhatWaitsForApply)
{
    pane.init(demo, Flash);
    p.script()->setFocus();
    p.type("txtSectionScript", QStringLiteral("typed "));
    sections().SetString(Flash, 2, QStringLiteral("changed elsewhere"));
    // A second init for the shown section keeps the typed text and Apply, though the stored script
    // changed.
    pane.init(demo, Flash);
    EXPECT_EQ(p.script()->toPlainText(), QLatin1String("typed flash 1\nspeed: 2"));
    EXPECT_TRUE(p.get<QPushButton>("btnOK")->isEnabled());

    // The typed text goes over the script changed since it was shown only when the user says so.
    dialogs.answers = { Dialogs::Answer::Replace };
    // The stored script changed since it was shown, so Apply asks once; the Replace answer lets
    // the typed text win.
    p.press("btnOK");
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(sections().GetString(Flash, 2), QLatin1String("typed flash 1\nspeed: 2"));

    // Nothing waiting: the section is shown afresh.
    sections().SetString(Flash, 2, QStringLiteral("changed elsewhere"));
    // No typed text is waiting, so the same init now reloads the stored script.
    pane.init(demo, Flash);
    EXPECT_EQ(p.script()->toPlainText(), QLatin1String("changed elsewhere"));

    // Another section replaces what was typed.
    p.type("txtSectionScript", QStringLiteral("lost "));
    // Showing another section drops the typed text without writing it to Flash.
    pane.init(demo, Text);
    EXPECT_EQ(p.script()->toPlainText(), QLatin1String("text Hi"));
    EXPECT_EQ(sections().GetString(Flash, 2), QLatin1String("changed elsewhere"));
}

TEST_F(CustomPane, ATemplateLoadsWhenChosenOrConfirmedNeverWhileTypingOrLeaving)
{
    pane.init(demo, Text);
    const auto script = [this] { return p.script()->toPlainText(); };
    p.box("popTemplate")->setFocus();

    // Typing a name loads nothing but enables Save, since the box now names a template.
    p.type("popTemplate", QStringLiteral("title"));
    EXPECT_EQ(script(), QLatin1String("text Hi"));
    EXPECT_TRUE(p.get<QPushButton>("btnSave")->isEnabled());
    p.type("popTemplate", QStringLiteral("2"));
    EXPECT_EQ(script(), QLatin1String("text Hi"));
    // Return loads the named file, "text Title 2\n", and enables Apply because the area now
    // differs from the stored script.
    p.key("popTemplate", Qt::Key_Return);
    EXPECT_EQ(script(), QLatin1String("text Title 2\n"));
    EXPECT_TRUE(p.get<QPushButton>("btnOK")->isEnabled());

    // The replaced script is one undo away.
    p.key("txtSectionScript", Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z in the area brings back the script that the template replaced.
    EXPECT_EQ(script(), QLatin1String("text Hi"));

    // Choosing a row loads its file at once and makes it the box's text.
    p.choose("popTemplate", QStringLiteral("title"));
    EXPECT_EQ(p.box("popTemplate")->currentText(), QLatin1String("title"));
    EXPECT_EQ(script(), QLatin1String("text Title\n"));

    // A name without a file, and no name, load nothing.
    for (const char *name : { "none", "" }) {
        SCOPED_TRACE(name);
        // Set directly, so each name starts from a known script.
        p.script()->setPlainText(QStringLiteral("mine"));
        p.clearBox("popTemplate");
        p.type("popTemplate", QLatin1String(name));
        p.key("popTemplate", Qt::Key_Return);
        EXPECT_EQ(script(), QLatin1String("mine"));
    }
    // Save is off once the template box is emptied and left empty.
    EXPECT_FALSE(p.get<QPushButton>("btnSave")->isEnabled());

    // Another element lists its templates and loads none.
    p.clearBox("popElement");
    // Typing an element lists its templates at once. The state shows Apply on because the area
    // holds "mine".
    p.type("popElement", QStringLiteral("efxFlash"));
    EXPECT_EQ(
        p.state(),
        QLatin1String("'efxFlash' [efxEmpty, efxFlash, efxText] | '' [slow pulse, white flash] "
                      "| Ones, Ones | 'mine' | Apply"));
    // Typing an element does not write it: string 1 is still efxText.
    EXPECT_TRUE(sections().GetString(Text, 1) == QLatin1String("efxText"));
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(CustomPane, SaveStoresTheScriptAsATemplateOfTheElement)
{
    struct Case
    {
        const char *name;
        int row;
        // Each is typed into its box after the box is emptied.
        const char *element, *templateName; // typed into the boxes, after emptying them
        std::function<void(const Pane &)> beforeSave;
        // Relative to the templates folder, e.g. "efxNew/mine.template".
        const char *file; // below the templates folder
        // The exact bytes: UTF-8, with the area's "\n" line ends and no CR.
        QByteArray bytes; // of the file afterwards
        const char *shown; // the pane after Save
    };
    // The cases follow one another in one templates folder: what one saves, the next lists.
    // clang-format off
    const Case cases[] = {
        { "a new element: its folder is made and listed", Fresh, "efxNew", "mine",
          [](const Pane &p) { p.type("txtSectionScript", QStringLiteral("a: \u00e9 \u20ac\nline 2")); },
          "efxNew/mine.template", "a: \xc3\xa9 \xe2\x82\xac\nline 2",
          "'efxNew' [efxEmpty, efxFlash, efxNew, efxText] | 'mine' [mine] | Zeroes, Zeroes | 'a: \u00e9 \u20ac\nline 2' | Apply" },
        { "an existing template is replaced without a question", Flash, "efxFlash", "white flash",
          [](const Pane &p) { p.key("txtSectionScript", Qt::Key_Return); },
          "efxFlash/white flash.template", "\nflash 1\nspeed: 2",
          "'efxFlash' [efxEmpty, efxFlash, efxNew, efxText] | 'white flash' [slow pulse, white flash] | Source Alpha, One minus Source Alpha | '\nflash 1\nspeed: 2' | Apply" },
        { "leaving the template box for Save loads nothing first; the case is kept", Text, "efxText", "TITLE",
          [](const Pane &) {},
          "efxText/TITLE.template", "text Hi",
          "'efxText' [efxEmpty, efxFlash, efxNew, efxText] | 'TITLE' [TITLE, title, title2] | Ones, Ones | 'text Hi' | -" },
        { "an existing name typed and left for Save saves the script shown", Text, "efxText", "title",
          [](const Pane &) {},
          "efxText/title.template", "text Hi",
          "'efxText' [efxEmpty, efxFlash, efxNew, efxText] | 'title' [TITLE, title, title2] | Ones, Ones | 'text Hi' | -" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SectionRow before = SectionRow::of(sections(), c.row);
        pane.init(demo, -1);
        pane.init(demo, c.row);
        // Each box is focused, emptied and typed into, element first, so the template list follows
        // the new element.
        for (const auto &[box, text] : { std::pair { "popElement", c.element },
                                         std::pair { "popTemplate", c.templateName } }) {
            p.box(box)->setFocus();
            p.clearBox(box);
            p.type(box, QString::fromUtf8(text));
        }
        p.script()->setFocus();
        // Runs with the script focused, so its keys edit the area.
        c.beforeSave(p);
        // The template box has the focus when Save is clicked.
        p.box("popTemplate")->setFocus();
        QTest::mouseClick(p.get<QPushButton>("btnSave"), Qt::LeftButton);

        EXPECT_EQ(FolderFiles::read(templates().child(QString::fromUtf8(c.file))), c.bytes);
        EXPECT_EQ(p.state(), QString::fromUtf8(c.shown));
        // Save writes a file only: the section row stays as it was.
        EXPECT_EQ(SectionRow::of(sections(), c.row), before);
        EXPECT_EQ(sent(), QStringList());
        EXPECT_EQ(dialogs.questions, QStringList());
        EXPECT_EQ(dialogs.messages, QStringList());

        // Save comes back with a change of either name.
        p.type("popTemplate", QStringLiteral("x"));
        EXPECT_TRUE(p.get<QPushButton>("btnSave")->isEnabled());
    }
}

TEST_F(CustomPane, ANameBoxHoldsWhatWasTypedAndSaveWritesThatName)
{
    struct Case
    {
        // Cases run in order, but the templates folder and Flash's element are restored before
        // each.
        const char *name;
        // nullptr leaves efxFlash as shown by init.
        const char *element; // typed into the emptied element box, nullptr: left as loaded
        // Key_unknown means no key is pressed after typing.
        Qt::Key elementKey; // then pressed there; Qt::Key_unknown: none
        const char *templateName; // typed into the emptied template box
        Qt::Key templateKey;
        // Used for both keys, so keypad Enter carries KeypadModifier.
        Qt::KeyboardModifiers modifiers; // of the keys
        const char *elementShown, *templateShown; // once the focus is in the script again
        // Return or keypad Enter in the element box applies and stores the typed name, as "efx"
        // and "EFXT" show. Tab leaves efxFlash stored.
        const char *stored; // string 1 afterwards
        // A name that begins another, such as "slow", is saved under itself, not completed to
        // "slow pulse".
        const char *saved; // the file that Save writes below the templates folder
    };
    // Marks "no key" for the element and template keys.
    const Qt::Key none = Qt::Key_unknown;
    // clang-format off
    const Case cases[] = {
        { "a template name that begins another, left with Tab", nullptr, none, "slow", Qt::Key_Tab, {},
          "efxFlash", "slow", "efxFlash", "efxFlash/slow.template" },
        { "confirmed with Return", nullptr, none, "slow", Qt::Key_Return, {},
          "efxFlash", "slow", "efxFlash", "efxFlash/slow.template" },
        { "confirmed with the keypad's Enter", nullptr, none, "whi", Qt::Key_Enter, Qt::KeypadModifier,
          "efxFlash", "whi", "efxFlash", "efxFlash/whi.template" },
        { "the whole name of a template, which Save replaces", nullptr, none, "slow pulse", Qt::Key_Tab, {},
          "efxFlash", "slow pulse", "efxFlash", "efxFlash/slow pulse.template" },
        { "an element name that begins another, left with Tab", "efx", Qt::Key_Tab, "t", Qt::Key_Tab, {},
          "efx", "t", "efxFlash", "efx/t.template" },
        { "an element confirmed with the keypad's Enter, which applies", "efx", Qt::Key_Enter, "t", none,
          Qt::KeypadModifier, "efx", "t", "efx", "efx/t.template" },
        { "an element in other letters", "EFXT", Qt::Key_Return, "T", none, {},
          "EFXT", "T", "EFXT", "EFXT/T.template" },
    };
    // clang-format on
    // Every file below the templates folder, with its bytes.
    const auto files = [this] {
        // The key is the path below the templates folder. Folder entries end with '/' and are
        // skipped.
        QMap<QString, QByteArray> result;
        for (const QString &path : FolderFiles::tree(templates())) {
            if (!path.endsWith(u'/'))
                result.insert(path, FolderFiles::read(templates().child(path)));
        }
        return result;
    };
    // Taken once, before any case writes.
    const QMap<QString, QByteArray> made = files();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from the templates the fixture made.
        Files::deleteFolder(templates());
        // Each file written back, so every case starts from the fixture's templates.
        for (auto file = made.cbegin(); file != made.cend(); ++file)
            ASSERT_TRUE(FolderFiles::put(templates().child(file.key()), file.value()));
        // An earlier case may have applied another element, so Flash's is put back.
        sections().SetString(Flash, 1, QStringLiteral("efxFlash"));
        pane.init(demo, -1);
        pane.init(demo, Flash);

        // Focus, empty, type, then the case's key if it has one.
        const auto typeInto = [&](const char *box, const char *text, Qt::Key key) {
            p.box(box)->setFocus();
            p.clearBox(box);
            p.type(box, QString::fromUtf8(text));
            if (key != none)
                p.key(box, key, c.modifiers);
        };
        if (c.element)
            typeInto("popElement", c.element, c.elementKey);
        typeInto("popTemplate", c.templateName, c.templateKey);
        // Moving focus to the script leaves the boxes, the point where their texts are checked.
        p.script()->setFocus();
        EXPECT_EQ(p.box("popElement")->currentText(), QString::fromUtf8(c.elementShown));
        EXPECT_EQ(p.box("popTemplate")->currentText(), QString::fromUtf8(c.templateShown));
        EXPECT_EQ(sections().GetString(Flash, 1), QString::fromUtf8(c.stored));

        p.press("btnSave");
        // The file of the name typed holds the script; every other is as it was.
        QMap<QString, QByteArray> expected = made;
        // The saved file holds the script as the area gives it, "\n" line ends and the colon kept.
        expected.insert(QString::fromUtf8(c.saved), "flash 1\nspeed: 2");
        EXPECT_EQ(files(), expected);
        EXPECT_EQ(dialogs.messages, QStringList());
    }
}

TEST_F(CustomPane, ReturnOnAControlThatDoesNotTakeItApplies)
{
    struct Case
    {
        const char *control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool applies;
        const char *script; // shown afterwards
    };
    // Keypad Enter comes with this flag.
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // clang-format off
    const Case cases[] = {
        { "mnuBlendStart", Qt::Key_Return, {}, true, "x flash 1\nspeed: 2" },
        { "mnuBlendEnd", Qt::Key_Return, {}, true, "x flash 1\nspeed: 2" },
        { "mnuBlendEnd", Qt::Key_Enter, keypad, true, "x flash 1\nspeed: 2" },
        { "btnOK", Qt::Key_Return, {}, true, "x flash 1\nspeed: 2" },
        { "btnSave", Qt::Key_Return, {}, true, "x flash 1\nspeed: 2" },
        { "popElement", Qt::Key_Return, {}, true, "x flash 1\nspeed: 2" },
        // The script area makes a new line of Return; the keypad's Enter applies.
        { "txtSectionScript", Qt::Key_Return, {}, false, "x \nflash 1\nspeed: 2" },
        { "txtSectionScript", Qt::Key_Enter, keypad, true, "x flash 1\nspeed: 2" },
        // The template box takes Return to load the template it names.
        { "popTemplate", Qt::Key_Return, {}, false, "x flash 1\nspeed: 2" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " " << c.key);
        // Resets the script, which an applying case has written.
        sections().SetString(Flash, 2, QStringLiteral("flash 1\r\nspeed: 2"));
        pane.init(demo, -1);
        pane.init(demo, Flash);
        // The template box names "none", which has no file, so Return there loads nothing and the
        // typed script stays.
        p.box("popTemplate")->setFocus();
        p.type("popTemplate", QStringLiteral("none"));
        p.script()->setFocus();
        // "x " makes the area differ from the stored script, so Apply has something to write.
        p.type("txtSectionScript", QStringLiteral("x "));
        QWidget *control = p.get<QWidget>(c.control);
        control->setFocus();
        // The key is sent to the control itself, so it must hold the focus for the check to mean
        // anything.
        ASSERT_TRUE(control->hasFocus());
        QTest::keyClick(control, c.key, c.modifiers);

        EXPECT_EQ(p.script()->toPlainText(), QString::fromUtf8(c.script));
        // When applied, the stored script has the area's "\n" line ends; otherwise it keeps the
        // reset CR LF.
        EXPECT_EQ(sections().GetString(Flash, 2),
                  c.applies ? QStringLiteral("x flash 1\nspeed: 2")
                            : QStringLiteral("flash 1\r\nspeed: 2"));
        EXPECT_EQ(sent(),
                  c.applies ? QStringList({ update(Flash,
                                                   "[efxFlash]\r\nid 41\r\nstart 1\r\nend "
                                                   "5\r\nenabled 1\r\nlayer 2\r\nblend "
                                                   "SRC_ALPHA ONE_MINUS_SRC_ALPHA\r\nx flash "
                                                   "1\r\nspeed 2") })
                            : QStringList());
    }
}

TEST_F(CustomPane, TheWheelTurnsItsBoxesAndFactorsOnlyWhileTheyHaveTheFocus)
{
    pane.init(demo, Flash);
    // The two name boxes and the two factor menus are listed; the script area is not among them.
    EXPECT_EQ(turnTheWheelOverEachControl(&pane),
              QStringList({ "popElement", "popTemplate", "mnuBlendStart", "mnuBlendEnd" }));
}

TEST_F(CustomPane, SaveSaysWhyItWroteNothingAndStaysAvailable)
{
    // The absolute templates path, which the file messages quote.
    const QString folder = templates().absolutePath();
    const QString refusedElement = QStringLiteral(
        "The template could not be saved\n\nAn element name cannot be empty, \".\" or \"..\", "
        "and cannot hold \"/\".");
    const QString refusedName = QStringLiteral(
        "The template could not be saved\n\nA template name cannot be empty, \".\" or \"..\", "
        "and cannot hold \"/\".");
    struct Case
    {
        const char *element, *templateName;
        QString message;
        // Makes efxText read-only for its owner while Save is pressed.
        bool readOnly = false;
        // Holds a zero file-size limit while Save is pressed.
        bool fullDisk = false;
    };
    // Names that are empty, "." or "..", or that hold "/", are refused before any write, including
    // "efxText/../..".
    const Case cases[] = {
        { "..", "t", refusedElement },
        { ".", "t", refusedElement },
        { "efxText/../..", "t", refusedElement },
        { "efxText", "..", refusedName },
        { "efxText", "../../escape", refusedName },
        { "efxText",
          "new",
          QStringLiteral("The template could not be saved\n\n%1/efxText/new.template could not be "
                         "written: Permission denied")
              .arg(folder),
          true },
        { "efxText",
          "title",
          QStringLiteral("The template could not be saved\n\n%1/efxText/title.template could not "
                         "be written: %2")
              .arg(folder, QString::fromLocal8Bit(std::strerror(EFBIG))),
          false,
          true },
    };
    // The whole application folder before any case, to show that no refused Save makes or leaves
    // anything.
    const QStringList tree = FolderFiles::tree(FolderItem(app.path()));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.element << " " << c.templateName);
        pane.init(demo, -1);
        pane.init(demo, Text);
        for (const auto &[box, text] : { std::pair { "popElement", c.element },
                                         std::pair { "popTemplate", c.templateName } }) {
            p.clearBox(box);
            p.type(box, QLatin1String(text));
        }
        dialogs.messages.clear();
        if (c.readOnly) {
            // Owner read and search only, so new.template cannot be made in efxText and the write
            // fails with "Permission denied".
            QFile::setPermissions(folder + QStringLiteral("/efxText"),
                                  QFile::ReadOwner | QFile::ExeOwner);
            const PermissionsBind bind;
            p.press("btnSave");
        } else if (c.fullDisk) {
            // A file-size limit fails the writes as a full disk does.
            const FileSizeLimit limit(0);
            // The write of title.template fails against the zero limit, and the message ends with
            // the system's text for EFBIG.
            p.press("btnSave");
        } else {
            p.press("btnSave");
        }
        // Write permission is put back after every case, so the next case and the end of the test
        // can write there again.
        QFile::setPermissions(folder + QStringLiteral("/efxText"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(dialogs.messages, QStringList({ c.message }));
        EXPECT_TRUE(p.get<QPushButton>("btnSave")->isEnabled());
        // The tree is unchanged, so a refused Save leaves no file or folder behind.
        EXPECT_EQ(FolderFiles::tree(FolderItem(app.path())), tree);
        // Even the Save that failed on title.template leaves its old bytes in place.
        EXPECT_EQ(FolderFiles::read(templates().child(QStringLiteral("efxText/title.template"))),
                  "text Title\n");
    }

    // Without a templates folder nothing is made.
    Files::deleteFolder(templates());
    pane.init(demo, -1);
    pane.init(demo, Text);
    // The element box still holds efxText from showing Text.
    p.type("popTemplate", QStringLiteral("t"));
    dialogs.messages.clear();
    p.press("btnSave");
    EXPECT_EQ(
        dialogs.messages,
        QStringList({ QStringLiteral("The template could not be saved\n\nThere is no templates "
                                     "folder %1.")
                          .arg(folder) }));
    // Save does not make a missing templates folder.
    EXPECT_FALSE(templates().exists());
}

TEST_F(CustomPane, ATemplateThatIsNotUtf8IsSavedBackAsItCameWithAWarning)
{
    const FolderItem file = templates().child(QStringLiteral("efxText/old.template"));
    // A byte that is not valid UTF-8 on its own. The expected script shows the character the pane
    // makes of it.
    const QByteArray bytes = "text H\xf6he\n";
    ASSERT_TRUE(FolderFiles::put(file, bytes));
    pane.init(demo, Text);
    // Counted first, so exactly one warning, naming the file, must come from loading it.
    const qsizetype entries = DebugTrace::traceLog().size();
    p.choose("popTemplate", QStringLiteral("old"));
    EXPECT_EQ(p.script()->toPlainText(), QStringLiteral(u"text H\u00f6he\n"));
    ASSERT_EQ(DebugTrace::traceLog().size(), entries + 1);
    EXPECT_EQ(DebugTrace::traceLog().last().level, QStringLiteral("Warning"));
    EXPECT_TRUE(DebugTrace::traceLog().last().message.contains(file.absolutePath()));
    // Saving under the same name writes the file's original bytes back, not a UTF-8 form of them.
    p.press("btnSave");
    EXPECT_EQ(FolderFiles::read(file), bytes);
    EXPECT_EQ(dialogs.messages, QStringList());

    // Under a new name the script is a new template, in UTF-8, which holds any character.
    p.box("popTemplate")->setFocus();
    p.clearBox("popTemplate");
    p.type("popTemplate", QStringLiteral("new"));
    p.script()->setFocus();
    p.type("txtSectionScript", QStringLiteral(u"\u20ac"));
    p.press("btnSave");
    // The new file is UTF-8: the same text re-encoded, followed by the euro sign typed.
    EXPECT_EQ(FolderFiles::read(templates().child(QStringLiteral("efxText/new.template"))),
              "text H\xc3\xb6he\n\xe2\x82\xac");
    // The old file keeps its bytes after the second Save.
    EXPECT_EQ(FolderFiles::read(file), bytes);
    EXPECT_EQ(dialogs.messages, QStringList());
}

// A byte-order mark, as some text editors begin UTF-8 files with, is no character of the
// template: it stays out of the script and the section, and in the file when it is saved again.
TEST_F(CustomPane, ATemplatesByteOrderMarkStaysInItsFileAndOutOfTheScript)
{
    const FolderItem file = templates().child(QStringLiteral("efxText/marked.template"));
    ASSERT_TRUE(FolderFiles::put(file, "\xef\xbb\xbftext Marked\n"));
    pane.init(demo, Text);
    p.choose("popTemplate", QStringLiteral("marked"));
    // exactText has no mark at its start.
    EXPECT_EQ(p.script()->exactText(), QStringLiteral("text Marked\n"));
    p.press("btnOK");
    EXPECT_EQ(sections().GetString(Text, 2), QStringLiteral("text Marked\n"));

    p.script()->setFocus();
    // Ctrl+Home puts the typed "new " before the first character, after the mark.
    p.key("txtSectionScript", Qt::Key_Home, Qt::ControlModifier);
    p.type("txtSectionScript", QStringLiteral("new "));
    p.press("btnSave");
    // Percent-encoded strings print readably if the bytes differ, mark included.
    EXPECT_EQ(FolderFiles::read(file).toPercentEncoding().toStdString(),
              QByteArray("\xef\xbb\xbfnew text Marked\n").toPercentEncoding().toStdString());
    EXPECT_EQ(dialogs.messages, QStringList());
}

// The largest template the pane takes, one line with no blank: shown at once, then applied,
// saved and shown again from the section, it comes back as the file held it.
TEST_F(CustomPane, AOneLineTemplateOfTheLargestSizeComesBackExactly)
{
    // Exactly 4 MiB of letters cycling a to z; the refused-template test shows one byte more is
    // refused.
    QByteArray bytes(4 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype at = 0; at < bytes.size(); ++at)
        bytes[at] = char('a' + at % 26);
    // All bytes are ASCII, so Latin-1 decoding gives one character per byte.
    const QString text = QString::fromLatin1(bytes);
    ASSERT_TRUE(
        FolderFiles::put(templates().child(QStringLiteral("efxText/long.template")), bytes));
    pane.init(demo, Text);
    p.choose("popTemplate", QStringLiteral("long"));
    // Compared with == inside EXPECT_TRUE, so a failure does not print four million characters.
    EXPECT_TRUE(p.script()->exactText() == text);

    p.press("btnOK");
    EXPECT_TRUE(sections().GetString(Text, 2) == text);
    p.clearBox("popTemplate");
    p.type("popTemplate", QStringLiteral("copy"));
    p.press("btnSave");
    EXPECT_TRUE(FolderFiles::read(templates().child(QStringLiteral("efxText/copy.template")))
                == bytes);
    // Park, then show, to read the script back from the section.
    pane.init(demo, -1);
    pane.init(demo, Text);
    EXPECT_TRUE(p.script()->exactText() == text);
    EXPECT_EQ(dialogs.messages, QStringList());
}

// Apply sends and Save writes the script as the area gives it, each line end as it stood or as
// the line it came from: after Return on the end of a line and on an empty line, and after
// edits through a long line, which the area once held in pieces.
TEST_F(CustomPane, ApplyAndSaveTakeTheScriptAsTheAreaGivesIt)
{
    // A single 9000-letter line, longer than the 4096 where the next case begins a selection.
    QByteArray longLine(9000, Qt::Uninitialized);
    for (qsizetype at = 0; at < longLine.size(); ++at)
        longLine[at] = char('a' + at % 26);
    // Two CR LF line ends, which the expected results keep.
    ASSERT_TRUE(FolderFiles::put(templates().child(QStringLiteral("efxFlash/long.template")),
                                 longLine + "\r\nsecond\r\n"));
    const QString L = QString::fromLatin1(longLine);
    struct Case
    {
        const char *name;
        const char *chosen; // the template the script starts from
        std::function<void(const Pane &)> keys;
        QString expected;
    };
    const Case cases[] = {
        { "Return twice at the end of the first line",
          "slow pulse",
          [](const Pane &p) {
              // Ctrl+Home then End puts the cursor at the end of "pulse 0.5". Each Return adds a
              // line end like the one that line had, giving "pulse 0.5\r\n\r\n\r\nspeed 1\r\n".
              p.key("txtSectionScript", Qt::Key_Home, Qt::ControlModifier);
              p.key("txtSectionScript", Qt::Key_End);
              p.key("txtSectionScript", Qt::Key_Return);
              p.key("txtSectionScript", Qt::Key_Return);
          },
          "pulse 0.5\r\n\r\n\r\nspeed 1\r\n" },
        { "a line typed before a long line, and all after it typed over",
          "long",
          [](const Pane &p) {
              p.key("txtSectionScript", Qt::Key_Home, Qt::ControlModifier);
              // The typed line end takes the CR LF of the long line it split. Ctrl+Shift+End then
              // selects everything after, which "X" replaces, giving "first\r\nX".
              p.type("txtSectionScript", QStringLiteral("first\n"));
              p.key("txtSectionScript", Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
              p.type("txtSectionScript", QStringLiteral("X"));
          },
          "first\r\nX" },
        { "a selection from inside the long line into the next, deleted",
          "long",
          [](const Pane &p) {
              QTextCursor cursor = p.script()->textCursor();
              cursor.setPosition(4096);
              // 9000 letters, then one position for the line end, then 3 of "second", so "ond\r\n"
              // remains after the first 4096 letters.
              cursor.setPosition(9000 + 1 + 3, QTextCursor::KeepAnchor);
              p.script()->setTextCursor(cursor);
              p.key("txtSectionScript", Qt::Key_Delete);
          },
          L.left(4096) + "ond\r\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pane.init(demo, -1);
        pane.init(demo, Flash);
        p.choose("popTemplate", QLatin1String(c.chosen));
        p.script()->setFocus();
        c.keys(p);
        // exactText keeps each line end as it stands; the expectation relies on that.
        const QString script = p.script()->exactText();
        EXPECT_TRUE(script == c.expected);
        sent();
        p.press("btnOK");
        EXPECT_TRUE(sections().GetString(Flash, 2) == script);
        // The block carries the script converted by withEngineLineEnds, while the section stores
        // it unconverted.
        EXPECT_EQ(sent(),
                  QStringList(update(Flash,
                                     "[efxFlash]\r\nid 41\r\nstart 1\r\nend 5\r\nenabled "
                                     "1\r\nlayer 2\r\nblend SRC_ALPHA ONE_MINUS_SRC_ALPHA\r\n"
                                         + SectionBlocks::withEngineLineEnds(script))));
        p.clearBox("popTemplate");
        p.type("popTemplate", QStringLiteral("saved"));
        p.press("btnSave");
        // The saved file holds the UTF-8 bytes of the same script, its line ends included.
        EXPECT_TRUE(FolderFiles::read(templates().child(QStringLiteral("efxFlash/saved.template")))
                    == script.toUtf8());
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

// A template that was refused is not the one Save writes to: the template box is emptied, so
// that Save stays off, for the next section shown as well, until the user names it again.
TEST_F(CustomPane, ARefusedTemplateIsNotSavedOverUntilItIsNamedAgain)
{
    struct Case
    {
        const char *name;
        // Larger than the 4 MB the pane accepts.
        qint64 size;
    };
    const Case cases[] = {
        { "one byte over 4 MB", 4 * 1024 * 1024 + 1 },
        { "2 GB, without taking room on the disk", qint64(2) * 1024 * 1024 * 1024 },
    };
    const FolderItem file = templates().child(QStringLiteral("efxText/big.template"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile big(file.absolutePath());
        ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Four bytes written, then resized; the 2 GB case is meant to cost no real disk space.
        ASSERT_TRUE(big.write("big ") == 4 && big.resize(c.size));
        big.close();
        dialogs.messages.clear();
        pane.init(demo, -1);
        pane.init(demo, Text);
        p.choose("popTemplate", QStringLiteral("big"));
        EXPECT_EQ(dialogs.messages,
                  QStringList(QStringLiteral("The template could not be loaded\n\n\"big\" of "
                                             "the element \"efxText\": The file is larger than "
                                             "4 MB.")));
        // The refused name is taken out of the box, so Save has no target.
        EXPECT_EQ(p.box("popTemplate")->currentText(), QString());
        EXPECT_EQ(p.script()->toPlainText(), QStringLiteral("text Hi"));
        EXPECT_FALSE(p.get<QPushButton>("btnSave")->isEnabled());
        // Pressed while off: nothing is written.
        p.press("btnSave");
        pane.init(demo, -1);
        pane.init(demo, Text);
        // Another show of a section leaves Save off, since the box is still empty.
        EXPECT_FALSE(p.get<QPushButton>("btnSave")->isEnabled());
        p.press("btnSave");
        // Neither press changed the file's size.
        EXPECT_EQ(QFileInfo(big).size(), c.size);

        // Named again by the user, it is the target once more.
        p.box("popTemplate")->setFocus();
        // Typing the name again makes it Save's target once more.
        p.type("popTemplate", QStringLiteral("big"));
        EXPECT_TRUE(p.get<QPushButton>("btnSave")->isEnabled());
    }
}

TEST_F(CustomPane, ATemplateThatIsAPipeIsRefusedWithoutWaiting)
{
    const TrapFifo pipe(templates().child(QStringLiteral("efxText/x.template")).absolutePath());
    ASSERT_TRUE(pipe.made());
    pane.init(demo, Text);
    // Choosing it gives the message at once and leaves the script as it was.
    p.choose("popTemplate", QStringLiteral("x"));
    EXPECT_EQ(dialogs.messages,
              QStringList(QStringLiteral(
                  "The template could not be loaded\n\n\"x\" of the element \"efxText\": It is "
                  "not a plain file but a pipe, a device or a socket, which is never read.")));
    EXPECT_EQ(p.script()->toPlainText(), QStringLiteral("text Hi"));
    EXPECT_FALSE(pipe.releasedAReader());
}

TEST_F(CustomPane, ItsControlsFollowItsEdgesFromTheirDesign)
{
    struct Case
    {
        QSize size;
        QRect script, elementBox, apply;
    };
    const Case cases[] = {
        { QSize(512, 246),
          QRect(0, 0, 369, 246),
          QRect(377, 19, 126, 22),
          QRect(450, 213, 50, 20) },
        // As the main window shows it.
        { QSize(512, 332),
          QRect(0, 0, 369, 332),
          QRect(377, 19, 126, 22),
          QRect(450, 299, 50, 20) },
        // After the splitters moved.
        { QSize(433, 338),
          QRect(0, 0, 290, 338),
          QRect(298, 19, 126, 22),
          QRect(371, 305, 50, 20) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        pane.resize(c.size);
        // The resize is applied through events, so the test waits for it before reading
        // geometries.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pane.size() == c.size; }));
        // The script area keeps x=0 and fills the height; its width is the pane's less 143, e.g.
        // 512 gives 369.
        EXPECT_EQ(p.script()->geometry(), c.script);
        // The element box keeps its size and a fixed distance from the right edge: x is the width
        // less 135.
        EXPECT_EQ(p.box("popElement")->geometry(), c.elementBox);
        // Apply stays 62 from the right edge and 33 from the bottom, e.g. (450, 299) at 512x332.
        EXPECT_EQ(p.get<QWidget>("btnOK")->geometry(), c.apply);
        // The end-factor menu sits 140 below the element box and is 2 shorter, with the same x and
        // width.
        EXPECT_EQ(p.get<QWidget>("mnuBlendEnd")->geometry(), c.elementBox.adjusted(0, 140, 0, 138));
        // Save sits 69 left of Apply, on the same line.
        EXPECT_EQ(p.get<QWidget>("btnSave")->geometry(), c.apply.translated(-69, 0));
    }
}

TEST_F(CustomPane, TheScriptAreaIsPlainFixedWidthTextAndTabMovesOn)
{
    const QPlainTextEdit *area = p.script();
    EXPECT_TRUE(QFontInfo(area->font()).fixedPitch());
    EXPECT_EQ(area->palette().color(QPalette::Text), QColor(0x3F, 0x3F, 0x3F));
    EXPECT_EQ(area->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    pane.init(demo, Flash);
    p.script()->setFocus();
    // Typing in both the script and the template box enables Apply and Save, so both buttons take
    // part in the Tab order.
    p.type("txtSectionScript", QStringLiteral("x"));
    p.box("popTemplate")->setFocus();
    p.type("popTemplate", QStringLiteral("t"));
    p.script()->setFocus();
    QStringList order;
    // Seven Tabs from the script area record the focus order, each key sent to whichever widget
    // has the focus.
    for (int i = 0; i < 7; ++i) {
        order.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order,
              QStringList({ "txtSectionScript",
                            "btnOK",
                            "popElement",
                            "popTemplate",
                            "btnSave",
                            "mnuBlendStart",
                            "mnuBlendEnd" }));
    // Tab moved on and typed no tab character: the script holds only the "x" typed at its start.
    EXPECT_EQ(p.script()->toPlainText(), QLatin1String("xflash 1\nspeed: 2"));
}

} // namespace
