/*
 * Runs a table of cases through the sound editor opened on the middle one of three sections. Each
 * case lays out pool files, stores a name in row 1's string 1, opens the editor, checks what the
 * file popup shows, acts, and then checks the rows. Every case expects the window to close, only
 * row 1's first string to take the expected value, the neighbouring rows to stay as they were, and
 * no command to reach the engines.
 */
#include "EditorFixture.h"

#include "editors/wndSound.h"

#include <functional>

namespace {

// A sound section between a colour fader and a background; the editor works on row 1, ID 41.
class SoundEditor : public EditorFixture
{
protected:
    SoundEditor()
    {
        // Rows 0 and 2 sit on either side of the sound row, so the checks can show that saving
        // writes to row 1 alone.
        sections().Create(classSections::ColorFader, 0, 0.0f, 2.0f);
        sections().Create(classSections::Sound, 1, 1.0f, 3.0f);
        sections().Create(classSections::Background, 2, 0.0f, 5.0f);
        // Row 2 holds a name that is also a pool file, and it must come through every case
        // unchanged.
        sections().SetString(2, 1, QStringLiteral("b.mp3"));
    }
    static constexpr int Row = 1;
};

TEST_F(SoundEditor, OkStoresTheChosenFileAndSendsNothing)
{
    // The popup lists three of these four files, in the order b.mp3, music/a.mp3, c.ogg. The cases
    // show this: from c.ogg at #2, Up reaches music/a.mp3, and End reaches c.ogg.
    const QStringList files = { "pool/music/a.mp3", "pool/b.mp3", "pool/c.ogg", "pool/d.wav" };
    struct Case
    {
        const char *name;
        QStringList files; // below the data folder
        const char *stored; // string 1 before
        const char *loaded; // the popup after init
        // Drives the open editor. In every case it ends by closing the window, either with a
        // button or with a key.
        std::function<void(const EditorDriver &)> act;
        const char *storedAfter;
        // Whether the window should still be open after act; it is false in every case.
        bool open;
    };
    const auto ok = [](const EditorDriver &e) { e.press("btnOK"); };
    // clang-format off
    const Case cases[] = {
        { "a new section opens on the first file", files, "", "b.mp3 #0 of 3", ok, "b.mp3", false },
        { "the stored file is selected; another is chosen", files, "c.ogg", "c.ogg #2 of 3",
          [](const EditorDriver &e) { e.keys("popMP3File", { Qt::Key_Up }); e.press("btnOK"); },
          "music/a.mp3", false },
        { "an unlisted file opens on no row, and OK keeps it", files, "gone.mp3", "- #-1 of 3", ok,
          "gone.mp3", false },
        { "an unlisted file is replaced by a row chosen", files, "gone.mp3", "- #-1 of 3",
          [](const EditorDriver &e) { e.keys("popMP3File", { Qt::Key_End }); e.press("btnOK"); },
          "c.ogg", false },
        { "a file differing in case is another file", files, "MUSIC/A.MP3", "- #-1 of 3", ok,
          "MUSIC/A.MP3", false },
        { "a folder named pool inside the pool is one of its folders",
          { "pool/a.mp3", "pool/sub/pool/a.mp3" }, "sub/pool/a.mp3", "sub/pool/a.mp3 #1 of 2", ok,
          "sub/pool/a.mp3", false },
        { "without sound files OK keeps the stored file", { "pool/a.png" }, "old.mp3",
          "- #-1 of 0 (off)", ok, "old.mp3", false },
        { "Return presses OK", files, "b.mp3", "b.mp3 #0 of 3",
          [](const EditorDriver &e) {
              // End moves to c.ogg, so that Return is seen to save a choice that differs from the
              // stored one.
              e.keys("popMP3File", { Qt::Key_End });
              QTest::keyClick(e.window, Qt::Key_Return);
          },
          "c.ogg", false },
        { "Cancel writes nothing", files, "b.mp3", "b.mp3 #0 of 3",
          [](const EditorDriver &e) { e.keys("popMP3File", { Qt::Key_End }); e.press("btnCancel"); },
          "b.mp3", false },
        { "Escape writes nothing", files, "b.mp3", "b.mp3 #0 of 3",
          [](const EditorDriver &e) {
              // The selection changes before Escape, so writing nothing cannot be mistaken for
              // writing back the same name.
              e.keys("popMP3File", { Qt::Key_End });
              QTest::keyClick(e.window, Qt::Key_Escape);
          },
          "b.mp3", false },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layOut(c.files);
        // Each case sets its own stored name, because the fixture's rows carry over from one
        // iteration to the next.
        sections().SetString(Row, 1, QString::fromUtf8(c.stored));
        SectionRow expected = SectionRow::of(sections(), Row);
        // The expectation relies on SetString's slot 1 being strings[0] in SectionRow.
        expected.strings[0] = QString::fromUtf8(c.storedAfter);
        const SectionRow before = SectionRow::of(sections(), 0);
        const SectionRow after = SectionRow::of(sections(), 2);
        // Drains what the setup sent, so the last check sees only what the editor sends.
        sent();

        EditorDriver e = open(wndSound::instance(), Row);
        EXPECT_EQ(e.popup("popMP3File"), QLatin1String(c.loaded));
        c.act(e);
        EXPECT_EQ(stillOpen(e), c.open);

        EXPECT_EQ(SectionRow::of(sections(), Row), expected);
        EXPECT_EQ(SectionRow::of(sections(), 0), before);
        EXPECT_EQ(SectionRow::of(sections(), 2), after);
        EXPECT_EQ(sent(), QStringList());
    }
}

} // namespace
