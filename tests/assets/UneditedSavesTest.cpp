#include "AssetEditorFixture.h"

#include "assets/wndPathsEditor.h"
#include "assets/wndTextEditor.h"
#include "editors/cntCustom.h"
#include "support/EnvironmentGuard.h"

#include <QComboBox>

#include <functional>

namespace {

// A file read by each of the windows that save text files the user picks, and saved at once:
// the path grid, the custom-section pane's template Save and the text editor. The code
// templates lie in an application folder of the test's own, and the project holds a custom
// section of the element "efx".
class UneditedSaves : public AssetEditorFixture
{
protected:
    UneditedSaves()
    {
        qputenv("LUMIVOX_APP_FOLDER", app.path().toUtf8());
        demo->sections->Create(classSections::Custom, 0, 0.0f, 1.0f);
        demo->sections->SetString(0, 1, QStringLiteral("efx"));
        demo->sections->SetString(0, 2, QStringLiteral("shown before"));
    }

    QByteArray throughPathGrid(const QByteArray &bytes)
    {
        put(pool("paths/a.pth"), bytes);
        auto *editor = new wndPathsEditor;
        windows.append(editor);
        editor->init(demo);
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        press(editor, "btnOK");
        return read(pool("paths/a.pth"));
    }
    QByteArray throughTemplateSave(const QByteArray &bytes)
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
        press(pane, "btnSave");
        return read(file);
    }
    QByteArray throughTextEditor(const QByteArray &bytes)
    {
        put(pool("notes.txt"), bytes);
        windows.append(wndTextEditor::open(pool("notes.txt"), host));
        EXPECT_TRUE(QTest::qWaitForWindowActive(windows.last()));
        press(windows.last(), "btnSavePool");
        return read(pool("notes.txt"));
    }

    EnvironmentGuard guard { "LUMIVOX_APP_FOLDER" };
    QTemporaryDir app;
    int uploads = 0;
    HostWindow host { demo, &uploads };
};

TEST_F(UneditedSaves, WriteBackEveryByteAsItWasRead)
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
    };
    const std::pair<const char *, std::function<QByteArray(const QByteArray &)>> savers[] = {
        { "path grid", [this](const QByteArray &b) { return throughPathGrid(b); } },
        { "template Save", [this](const QByteArray &b) { return throughTemplateSave(b); } },
        { "text editor Save", [this](const QByteArray &b) { return throughTextEditor(b); } },
    };
    for (const auto &[window, saveUnedited] : savers) {
        SCOPED_TRACE(window);
        for (const QByteArray &bytes : cases)
            EXPECT_EQ(saveUnedited(bytes).toPercentEncoding().toStdString(),
                      bytes.toPercentEncoding().toStdString());
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

} // namespace
