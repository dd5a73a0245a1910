#include "AssetEditorFixture.h"

#include "assets/wndCamEditor.h"
#include "assets/wndPathsEditor.h"
#include "assets/wndTextEditor.h"
#include "editors/cntCustom.h"
#include "support/EnvironmentGuard.h"

#include <QComboBox>
#include <QStringDecoder>
#include <QStringEncoder>

#include <functional>
#include <string>
#include <vector>

namespace {

// A file read by each of the windows that save text files the user picks, and saved at once or
// after one edit: the path grid, the camera grid, the custom-section pane's template Save and
// the text editor. The code templates lie in an application folder of the test's own, and the
// project holds a custom section of the element "efx".
class EditorSaves : public AssetEditorFixture
{
protected:
    EditorSaves()
    {
        qputenv("LUMIVOX_APP_FOLDER", app.path().toUtf8());
        demo->sections->Create(classSections::Custom, 0, 0.0f, 1.0f);
        demo->sections->SetString(0, 1, QStringLiteral("efx"));
        demo->sections->SetString(0, 2, QStringLiteral("shown before"));
    }
    ~EditorSaves() override { delete wndCamEditor::instance(); }

    // What a saver does between reading and Save: nothing, or "x" typed over the first value
    // (in a grid) or before the first character (in a text).
    enum class Edit { None, TypeX };
    using Saver = std::function<QByteArray(const QByteArray &, Edit)>;

    QByteArray throughPathGrid(const QByteArray &bytes, Edit edit)
    {
        put(pool("paths/a.pth"), bytes);
        auto *editor = new wndPathsEditor;
        windows.append(editor);
        editor->init(demo);
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        if (edit == Edit::TypeX) {
            // Leaving the cell makes it take the text; Escape then closes the next one.
            clickCell(control<QTreeWidget>(editor, "lbxPathEditor"), 0, 1);
            type(QStringLiteral("x"));
            key(Qt::Key_Tab);
            key(Qt::Key_Escape);
        }
        pressIfEnabled(editor, "btnOK");
        return read(pool("paths/a.pth"));
    }
    QByteArray throughCameraGrid(const QByteArray &bytes, Edit edit)
    {
        put(pool("fly.cam"), bytes);
        delete wndCamEditor::instance();
        wndCamEditor::open(demo, QStringLiteral("fly.cam"));
        wndCamEditor *editor = wndCamEditor::instance();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        if (edit == Edit::TypeX) {
            auto *grid = control<QTreeWidget>(editor, "lbxCamera");
            const QRect cell = grid->visualRect(grid->model()->index(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            type(QStringLiteral("x"));
            key(Qt::Key_Return);
        }
        pressIfEnabled(editor, "btnOK");
        return read(pool("fly.cam"));
    }
    QByteArray throughTemplateSave(const QByteArray &bytes, Edit edit)
    {
        const FolderItem file(app.filePath(QStringLiteral("Engines/Marovin/CodeTemplates/efx/"
                                                          "a.template")));
        put(file, bytes);
        auto *pane = inFront(new cntCustom);
        pane->init(demo, 0);
        // The template is named in its box and loaded with Return, as the user does.
        auto *name = control<QComboBox>(pane, "popTemplate");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("a"));
        QTest::keyClick(name, Qt::Key_Return);
        if (edit == Edit::TypeX)
            typeXAtTheStart(control<QWidget>(pane, "txtSectionScript"));
        pressIfEnabled(pane, "btnSave");
        return read(file);
    }
    QByteArray throughTextEditor(const QByteArray &bytes, Edit edit)
    {
        put(pool("notes.txt"), bytes);
        windows.append(wndTextEditor::open(pool("notes.txt"), host));
        EXPECT_TRUE(QTest::qWaitForWindowActive(windows.last()));
        if (edit == Edit::TypeX)
            typeXAtTheStart(control<QWidget>(windows.last(), "txtFileContents"));
        pressIfEnabled(windows.last(), "btnSavePool");
        return read(pool("notes.txt"));
    }

    using Savers = std::vector<std::pair<const char *, Saver>>;
    // The savers of files that need not be camera files.
    Savers anyFileSavers()
    {
        return {
            { "path grid", [this](const QByteArray &b, Edit e) { return throughPathGrid(b, e); } },
            { "template Save",
              [this](const QByteArray &b, Edit e) { return throughTemplateSave(b, e); } },
            { "text editor Save",
              [this](const QByteArray &b, Edit e) { return throughTextEditor(b, e); } },
        };
    }
    Savers everySaver()
    {
        Savers savers = anyFileSavers();
        savers.emplace_back("camera grid", [this](const QByteArray &b, Edit e) {
            return throughCameraGrid(b, e);
        });
        return savers;
    }

    EnvironmentGuard guard { "LUMIVOX_APP_FOLDER" };
    QTemporaryDir app;
    int uploads = 0;
    HostWindow host { demo, &uploads };

private:
    // A window that refused its file has nothing to save, and may say so by a disabled Save.
    static void pressIfEnabled(const QWidget *window, const char *button)
    {
        if (control<QPushButton>(window, button)->isEnabled())
            press(window, button);
    }
    static void typeXAtTheStart(QWidget *field)
    {
        field->setFocus();
        key(Qt::Key_Home, Qt::ControlModifier);
        type(QStringLiteral("x"));
    }
};

std::string hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

TEST_F(EditorSaves, WriteBackEveryByteAsItWasRead)
{
    // Each a path file, so that the grid takes it too; every line ends with CR LF.
    const QByteArray cases[] = {
        ";H\xf6he\tBreite\r\n1\t2\xa0\r\n\xa0"
        "3\t4\r\n", // Latin-1 no-break spaces at the end and the start of a value
        ";A\tB\r\n1\t2\x85\r\n", // a Latin-1 next-line character
        ";A\tB\r\n1\t2\xc2\xa0\r\n", // a UTF-8 no-break space
        ";A\tB\r\n1\t2\x0c\r\n", // a form feed
        ";A\tB\r\n1\t2\xe2\x80\xa9\r\n", // a paragraph separator
        ";A\tB\r\n1\t2\xe2\x80\xa8\r\n", // a line separator
        ";A\tB\r\n1\t2\xef\xb7\x90\r\n", // the character the text document marks a frame with
        "\xef\xbb\xbf;A\tB\r\n1\t2\r\n", // a UTF-8 byte-order mark
        "\xef\xbb\xbf;\r\n1\r\n", // a byte-order mark and an empty heading
        "\xef\xbb\xbf;H\xf6he\r\n\xb5\r\n", // a byte-order mark before bytes that are not UTF-8
        // A text editor's "Unicode" save: UTF-16 LE behind its mark.
        QByteArray("\xff\xfe;\0A\0\t\0B\0\r\0\n\0" "1\0\t\0" "2\0\r\0\n\0", 24),
    };
    for (const auto &[window, save] : anyFileSavers()) {
        SCOPED_TRACE(window);
        for (const QByteArray &bytes : cases)
            EXPECT_EQ(hexOf(save(bytes, Edit::None)), hexOf(bytes));
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

// A file in UTF-16 or UTF-32 goes through every window as the same text in UTF-8 does: the
// window changes the same characters, and the file keeps its encoding and its mark.
TEST_F(EditorSaves, AFileInUtf16OrUtf32IsSavedInItsEncodingWithItsMark)
{
    const QString values = QStringLiteral("\t1\t1\t0\t0\t0\t0\t0\t0\t90\t5\t100\t0");
    struct Case
    {
        const char *name;
        QString text; // a path file and a camera file
    };
    const Case cases[] = {
        { "CR LF and a heading line",
          QStringLiteral(";PosX\tPosY\tPosZ\tAlpha\tBeta\tGamma\tLookAtX\tLookAtY\tLookAtZ\tFoV\t"
                         "Znear\tZfar\tRoll\r\n")
              + u'a' + values + QStringLiteral("\r\n") + u'b' + values + QStringLiteral("\r\n") },
        { "LF and characters beyond U+FFFF",
          QStringLiteral(u"\U0001F600") + values + u'\n' + QStringLiteral(u"\U00010348\u00e9")
              + values + u'\n' },
    };
    const QStringConverter::Encoding encodings[]
        = { QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE,
            QStringConverter::Utf32BE };
    for (const auto &[window, save] : everySaver()) {
        SCOPED_TRACE(window);
        for (const Edit edit : { Edit::None, Edit::TypeX }) {
            SCOPED_TRACE(edit == Edit::None ? "unedited" : "edited");
            for (const Case &c : cases) {
                SCOPED_TRACE(c.name);
                const QByteArray utf8 = c.text.toUtf8();
                const QString expected = QString::fromUtf8(save(utf8, edit));
                ASSERT_EQ(expected.contains(u'x'), edit == Edit::TypeX);
                for (const QStringConverter::Encoding encoding : encodings) {
                    SCOPED_TRACE(QStringConverter::nameForEncoding(encoding));
                    const auto inEncoding = [&](const QString &text) {
                        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
                        return QByteArray(encoder.encode(text));
                    };
                    const QByteArray bytes = inEncoding(c.text);
                    const QByteArray saved = save(bytes, edit);
                    EXPECT_EQ(hexOf(saved), hexOf(inEncoding(expected)));
                    if (expected == c.text) {
                        EXPECT_EQ(hexOf(saved), hexOf(bytes));
                    }
                }
            }
        }
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

// Bytes behind a UTF-16 or UTF-32 mark that are not whole characters of it are refused by every
// window, with why, and the file stays as it was.
TEST_F(EditorSaves, AFileWhoseBytesAreNotWholeCharactersOfItsMarkIsRefusedAndKept)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *why;
    };
    const Case cases[] = {
        { "UTF-16 LE, an odd count", QByteArray("\xff\xfe;\0A\0\r\0\n\0" "1", 11),
          "it opens with the byte-order mark of UTF-16 LE, but the bytes after the mark (9) are "
          "not a whole number of 2-byte units." },
        { "UTF-16 BE, half of a character", QByteArray("\xfe\xff\0;\0A\0\n\xd8\x3d\0\n", 12),
          "it opens with the byte-order mark of UTF-16 BE, but 8 bytes into the file it holds "
          "D83D, half of a character without its other half." },
        { "UTF-32 LE, above U+10FFFF", QByteArray("\xff\xfe\0\0;\0\0\0\0\0\x11\0", 12),
          "it opens with the byte-order mark of UTF-32 LE, but 8 bytes into the file it holds "
          "00110000, which is no Unicode character." },
    };
    for (const auto &[window, save] : everySaver()) {
        SCOPED_TRACE(window);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            dialogs.messages.clear();
            EXPECT_EQ(hexOf(save(c.bytes, Edit::None)), hexOf(c.bytes));
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.first().endsWith(QLatin1String(c.why)))
                << dialogs.messages.first().toStdString();
        }
    }
}

} // namespace
