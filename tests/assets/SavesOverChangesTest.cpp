#include "AssetEditorFixture.h"

#include "assets/wndCamEditor.h"
#include "assets/wndPathsEditor.h"
#include "assets/wndTextEditor.h"
#include "model/Files.h"

#include <QPlainTextEdit>

#include <functional>
#include <string>

namespace {

const QByteArray PathFile = ";X\tY\r\n1\t2\r\n";
const QByteArray CameraFile = "a\t1\t1\t0\t0\t0\t0\t0\t0\t90\t5\t100\t0\n";

// The Path, Camera and Text Editors on a path file and a camera file of the pool, each with a
// data copy, and a stand-in main window for the Text Editor.
class SavesOverChanges : public AssetEditorFixture
{
protected:
    ~SavesOverChanges() override { delete wndCamEditor::instance(); }

    // An editor as the user works it: opened on a pool file, a value typed in, and its Save.
    struct Editor
    {
        const char *name;
        std::function<QWidget *(SavesOverChanges &, const QString &file)> open;
        std::function<void(QWidget *, const QString &value)> edit;
        const char *save;
        // Whether the editor shows the value it was given.
        std::function<bool(const QWidget *, const QString &value)> shows;
    };

    static QWidget *openPathEditor(SavesOverChanges &test, const QString &)
    {
        // The pool's one path file is loaded at once.
        auto *editor = new wndPathsEditor;
        test.windows.append(editor);
        editor->init(test.demo);
        return editor;
    }
    static QWidget *openTextEditor(SavesOverChanges &test, const QString &file)
    {
        QWidget *editor = wndTextEditor::open(test.pool(file), test.host);
        test.windows.append(editor);
        return editor;
    }
    static QWidget *openCameraEditor(SavesOverChanges &test, const QString &file)
    {
        wndCamEditor::open(test.demo, file);
        return wndCamEditor::instance();
    }
    // The first value of the first row, typed over; the cell is left so that it takes it.
    static void typeFirstValue(QWidget *editor, const char *grid, const QString &value)
    {
        auto *cells = control<QTreeWidget>(editor, grid);
        const QModelIndex index = cells->model()->index(0, 1);
        const QPoint cell = cells->visualRect(index).center();
        // A click opens a Path Editor's cell, a double click a Camera Editor's.
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cell);
        if (!cells->indexWidget(index))
            QTest::mouseDClick(cells->viewport(), Qt::LeftButton, {}, cell);
        type(value);
        key(Qt::Key_Tab);
        key(Qt::Key_Escape);
    }
    static bool firstValueIs(const QWidget *editor, const char *grid, const QString &value)
    {
        return control<QTreeWidget>(editor, grid)->topLevelItem(0)->text(1) == value;
    }

    const Editor path { "Path Editor",
                        openPathEditor,
                        [](QWidget *e, const QString &v) { typeFirstValue(e, "lbxPathEditor", v); },
                        "btnOK",
                        [](const QWidget *e, const QString &v) {
                            return firstValueIs(e, "lbxPathEditor", v);
                        } };
    const Editor camera { "Camera Editor",
                          openCameraEditor,
                          [](QWidget *e, const QString &v) { typeFirstValue(e, "lbxCamera", v); },
                          "btnOK",
                          [](const QWidget *e, const QString &v) {
                              return firstValueIs(e, "lbxCamera", v);
                          } };
    // A line added at the end; Save both, the default button, writes the data copy too.
    const Editor text {
        "Text Editor",
        openTextEditor,
        [](QWidget *e, const QString &v) {
            auto *field = control<QPlainTextEdit>(e, "txtFileContents");
            field->setFocus();
            key(Qt::Key_End, Qt::ControlModifier);
            type(v + QStringLiteral("\t0"));
            key(Qt::Key_Return);
        },
        "btnSaveBoth",
        [](const QWidget *e, const QString &v) {
            return control<QPlainTextEdit>(e, "txtFileContents")->toPlainText().contains(v);
        }
    };

    int uploads = 0;
    HostWindow host { demo, &uploads };
};

std::string str(const QByteArray &bytes)
{
    return bytes.toStdString();
}

// An editor's Save replaces without a question a file that holds what the editor read from it
// or last wrote to it. One that another editor or program changed since, the engine's data copy
// as well, is replaced only when the user answers Replace; Cancel leaves it as the other wrote
// it, and the editor open with its edit.
TEST_F(SavesOverChanges, ASaveAsksBeforeItReplacesAFileChangedSinceTheEditorReadOrWroteIt)
{
    enum class Between { Nothing, ItsOwnSave, AnotherEditorsSave, AnotherProgram };
    const char *const betweenNames[]
        = { "nothing", "its own Save", "another editor's Save", "another program's write" };
    // The copy that changes between: the pool file, or the engine's data copy, which Save both
    // writes too, there when the editor read the pool file or not.
    enum class Copy { Pool, Data, NewData };
    struct Case
    {
        const Editor &editor;
        const char *file;
        Between between;
        // The editor whose Save comes between.
        const Editor *other = nullptr;
        Dialogs::Answer answer = Dialogs::Answer::Cancel;
        Copy copy = Copy::Pool;
    };
    const char *pth = "paths/default.pth";
    const char *cam = "cameras/fly.cam";
    const Dialogs::Answer replace = Dialogs::Answer::Replace;
    const Dialogs::Answer cancel = Dialogs::Answer::Cancel;
    const Case cases[] = {
        { path, pth, Between::Nothing },
        { camera, cam, Between::Nothing },
        { text, pth, Between::Nothing },
        { text, pth, Between::ItsOwnSave },
        { text, pth, Between::AnotherEditorsSave, &path, replace },
        { text, pth, Between::AnotherEditorsSave, &path, cancel },
        { path, pth, Between::AnotherEditorsSave, &text, replace },
        { path, pth, Between::AnotherEditorsSave, &text, cancel },
        { path, pth, Between::AnotherEditorsSave, &path, replace },
        { path, pth, Between::AnotherEditorsSave, &path, cancel },
        { camera, cam, Between::AnotherEditorsSave, &text, replace },
        { camera, cam, Between::AnotherEditorsSave, &text, cancel },
        { path, pth, Between::AnotherProgram, nullptr, replace },
        { path, pth, Between::AnotherProgram, nullptr, cancel },
        { text, pth, Between::AnotherProgram, nullptr, replace },
        { camera, cam, Between::AnotherProgram, nullptr, cancel },
        // Save both asks before it writes either copy: on Cancel neither is written.
        { text, pth, Between::AnotherProgram, nullptr, cancel, Copy::Data },
        { text, pth, Between::AnotherProgram, nullptr, replace, Copy::Data },
        { text, pth, Between::AnotherProgram, nullptr, cancel, Copy::NewData },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.editor.name) + " on " + c.file + " after "
                     + betweenNames[int(c.between)] + (c.other ? " in a " : "")
                     + (c.other ? c.other->name : "")
                     + (c.copy == Copy::Pool ? "" : " to the data copy")
                     + (c.copy == Copy::NewData ? " where there was none" : "")
                     + (c.answer == replace ? ", Replace" : ", Cancel"));
        const QString file = QLatin1String(c.file);
        const QByteArray original = file.endsWith(QLatin1String(".pth")) ? PathFile : CameraFile;
        put(pool(file), original);
        put(data(file), original);
        if (c.copy == Copy::NewData)
            Files::deleteFile(data(file));
        dialogs.questions.clear();
        dialogs.answers.clear();

        const QPointer<QWidget> editor = c.editor.open(*this, file);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        c.editor.edit(editor, QStringLiteral("9.99"));
        const FolderItem changed = c.copy == Copy::Pool ? pool(file) : data(file);
        switch (c.between) {
        case Between::Nothing:
            break;
        case Between::ItsOwnSave:
            press(editor, c.editor.save);
            c.editor.edit(editor, QStringLiteral("8.88"));
            break;
        case Between::AnotherEditorsSave: {
            QWidget *other = c.other->open(*this, file);
            ASSERT_TRUE(QTest::qWaitForWindowActive(other));
            c.other->edit(other, QStringLiteral("7.77"));
            press(other, c.other->save);
            break;
        }
        case Between::AnotherProgram:
            put(changed, "7.77 written by another program\n");
            break;
        }
        const QByteArray between = read(changed);
        const bool asked = c.between >= Between::AnotherEditorsSave;
        if (asked)
            dialogs.answers.push_back(c.answer);

        press(editor, c.editor.save);
        if (asked) {
            const QString editorName = QLatin1String(c.editor.name);
            const QString since = c.copy == Copy::NewData
                ? QStringLiteral("written after this %1 found no file there").arg(editorName)
                : QStringLiteral("changed after this %1 read or saved it").arg(editorName);
            EXPECT_EQ(
                dialogs.questions,
                QStringList(
                    QStringLiteral("'%1' in '%2' was %3, by another window or "
                                   "program.\nDo you want to replace it with the "
                                   "contents of this %4?")
                        .arg(changed.name(), changed.parent().absolutePath(), since, editorName)));
        } else {
            EXPECT_EQ(dialogs.questions, QStringList());
        }
        const QByteArray now = read(changed);
        if (!asked || c.answer == replace) {
            EXPECT_TRUE(now.contains("9.99")) << str(now);
            EXPECT_FALSE(now.contains("7.77")) << str(now);
            EXPECT_EQ(now.contains("8.88"), c.between == Between::ItsOwnSave) << str(now);
        } else {
            EXPECT_EQ(str(now), str(between));
            EXPECT_EQ(str(read(pool(file))), str(c.copy == Copy::Pool ? between : original))
                << "nor is the pool file written";
            EXPECT_TRUE(stillOpen(editor));
            EXPECT_TRUE(editor && c.editor.shows(editor, QStringLiteral("9.99")));
        }
        EXPECT_EQ(dialogs.messages, QStringList());
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window;
        windows.clear();
        delete wndCamEditor::instance();
    }
}

} // namespace
