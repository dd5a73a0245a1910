/*
 * Drives the background editor through a table of cases. Each case lays out pool files, stores an
 * image name in row 1, opens the editor on that row and acts on it by keys or buttons. The popup
 * is read as its text, its row and its count. The table implies rows listed in name order with
 * non-image files left out, so b.jpg is row 0, c.tga row 1 and img/a.png row 2 of 3. After each
 * act the case checks whether the window stays open, that only string 1 of row 1 changed, and that
 * exactly the expected section updates were sent.
 */
#include "EditorFixture.h"

#include "editors/wndBackground.h"

#include <functional>

namespace {

// A background section after a sound section; the editor works on row 1, ID 41.
class BackgroundEditor : public EditorFixture
{
protected:
    BackgroundEditor()
    {
        // Row 0 is a sound section whose string 1 names b.jpg, which is also one of the pool
        // images; every case checks this row is left as it was.
        sections().Create(classSections::Sound, 0, 0.0f, 2.0f);
        sections().SetString(0, 1, QStringLiteral("b.jpg"));
        sections().Create(classSections::Background, 3, 1.5f, 4.0f);
        // Hiding row 1 is what makes every expected block say enabled 0.
        sections().SetVisibility(Row, false);
    }
    static constexpr int Row = 1;

    // The block of the section with that file.
    static QString block(const char *file)
    {
        // Builds the text sent for row 1. Start 1.5, end 4 and layer 3 come from the constructor,
        // and the file is given below the pool, so "b.jpg" becomes "string data/pool/b.jpg".
        return QStringLiteral(
                   "[background]\r\nid 41\r\nstart 1.5\r\nend 4\r\nenabled 0\r\nlayer 3\r\n"
                   "string data/pool/")
            + QLatin1String(file) + QStringLiteral("\r\n");
    }
};

TEST_F(BackgroundEditor, ApplyStoresTheChosenImageAndSendsTheSection)
{
    // d.mp3 is not offered, which is why the popup counts 3 images.
    const QStringList files = { "pool/img/a.png", "pool/b.jpg", "pool/c.tga", "pool/d.mp3" };
    struct Case
    {
        const char *name;
        QStringList files; // below the data folder
        const char *stored; // string 1 before
        const char *loaded; // the popup after init
        std::function<void(const EditorDriver &)> act;
        const char *storedAfter;
        QStringList sentFiles; // one update per entry, naming that file
        bool open;
    };
    const auto apply = [](const EditorDriver &e) { e.press("btnOK"); };
    // clang-format off
    const Case cases[] = {
        { "the stored image is selected", files, "img/a.png", "img/a.png #2 of 3", apply,
          "img/a.png", { "img/a.png" }, true },
        { "another image chosen by keys", files, "img/a.png", "img/a.png #2 of 3",
          [](const EditorDriver &e) { e.keys("popGraphicFile", { Qt::Key_Home }); e.press("btnOK"); },
          "b.jpg", { "b.jpg" }, true },
        { "an unlisted image: no row, and Apply still sends", files, "gone.png", "- #-1 of 3", apply,
          "gone.png", { "gone.png" }, true },
        { "a new section: no row", files, "", "- #-1 of 3", apply, "", { "" }, true },
        { "a file differing in case is another file", files, "B.JPG", "- #-1 of 3", apply, "B.JPG",
          { "B.JPG" }, true },
        { "a folder named pool inside the pool is one of its folders",
          { "pool/a.png", "pool/x/pool/a.png" }, "x/pool/a.png", "x/pool/a.png #1 of 2", apply,
          "x/pool/a.png", { "x/pool/a.png" }, true },
        { "without images Apply keeps the stored one and sends", { "pool/d.mp3" }, "old.png",
          "- #-1 of 0 (off)", apply, "old.png", { "old.png" }, true },
        { "two Applies send twice", files, "b.jpg", "b.jpg #0 of 3",
          [](const EditorDriver &e) {
              // The first Apply sends b.jpg. Down then moves from row 0 to c.tga, and the second
              // Apply sends that too.
              e.press("btnOK");
              e.keys("popGraphicFile", { Qt::Key_Down });
              e.press("btnOK");
          },
          "c.tga", { "b.jpg", "c.tga" }, true },
        { "Return presses Apply", files, "b.jpg", "b.jpg #0 of 3",
          [](const EditorDriver &e) {
              e.keys("popGraphicFile", { Qt::Key_End });
              // Return sent to the window acts as Apply. End from row 0 selected img/a.png, the
              // last of the three rows.
              QTest::keyClick(e.window, Qt::Key_Return);
          },
          "img/a.png", { "img/a.png" }, true },
        { "Close writes and sends nothing", files, "b.jpg", "b.jpg #0 of 3",
          [](const EditorDriver &e) { e.keys("popGraphicFile", { Qt::Key_End }); e.press("btnCancel"); },
          "b.jpg", {}, false },
        { "Escape writes and sends nothing", files, "b.jpg", "b.jpg #0 of 3",
          [](const EditorDriver &e) {
              e.keys("popGraphicFile", { Qt::Key_End });
              QTest::keyClick(e.window, Qt::Key_Escape);
          },
          "b.jpg", {}, false },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layOut(c.files);
        sections().SetString(Row, 1, QString::fromUtf8(c.stored));
        // The expected row is taken after the stored name is set, so only strings[0], which holds
        // string 1, can differ from it.
        SectionRow expected = SectionRow::of(sections(), Row);
        expected.strings[0] = QString::fromUtf8(c.storedAfter);
        const SectionRow other = SectionRow::of(sections(), 0);
        // Reads and discards earlier updates so the final comparison sees only this case's.
        sent();

        EditorDriver e = open(wndBackground::instance(), Row);
        EXPECT_EQ(e.popup("popGraphicFile"), QLatin1String(c.loaded));
        c.act(e);
        EXPECT_EQ(stillOpen(e), c.open);

        EXPECT_EQ(SectionRow::of(sections(), Row), expected);
        EXPECT_EQ(SectionRow::of(sections(), 0), other);
        QStringList updates;
        for (const QString &file : c.sentFiles)
            updates.append(update(Row, block(file.toUtf8().constData())));
        EXPECT_EQ(sent(), updates);
    }
}

} // namespace
