#include "MainWindowsOnCopies.h"

#include "app/App.h"
#include "assets/wndCamEditor.h"
#include "assets/wndPathsEditor.h"
#include "assets/wndTextEditor.h"
#include "editors/cntCustom.h"
#include "editors/registerSectionEditors.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template<typename T> T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Project windows on copies of the default project, each with a custom section and a colour
// fader saved in its file, and the application object's commands bound.
class WorkNotSaved : public MainWindowsOnCopies
{
protected:
    void SetUp() override
    {
        MainWindowsOnCopies::SetUp();
        registerSectionEditors();
        app = new App;
        app->_ApplicationAddMenuHandlers();
    }
    void TearDown() override
    {
        closeAll();
        delete app;
        MainWindowsOnCopies::TearDown();
    }

    wndTimeLine *openSaved(const QString &name)
    {
        wndTimeLine *window = openProject(name);
        classSections &s = *window->demo->sections;
        fader = s.Create(classSections::ColorFader, 0, 1.0f, 4.0f);
        custom = s.Create(classSections::Custom, 1, 1.0f, 4.0f);
        s.SetString(custom, 1, QStringLiteral("efx"));
        s.SetString(custom, 2, QStringLiteral("a 1"));
        choose(window, "FileSave");
        EXPECT_FALSE(window->hasUnsavedChanges());
        return window;
    }
    classDemo saved(const QString &name) const
    {
        classDemo demo;
        EXPECT_TRUE(ProjectFile::load(projectFile(name).absolutePath(), demo).ok);
        return demo;
    }
    // Every window, without a question.
    void closeAll()
    {
        QList<QWidget *> left;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<AssetEditorWindow *>(window) || qobject_cast<wndTimeLine *>(window)
                || qobject_cast<QDialog *>(window))
                left.append(window);
        }
        qDeleteAll(left);
    }
    static FolderItem poolFile(const wndTimeLine *window, const QString &path)
    {
        return window->demo->GetPoolFolderItem(path);
    }

    // The rows of the two sections.
    int fader = -1;
    int custom = -1;
    App *app = nullptr;
};

// An answer to the one question, or none when no question is to come.
using Answer = std::optional<Dialogs::Answer>;

// File > Quit with one editor holding an edit: asked once, naming it; Save writes the file (or
// applies the pane and saves the project) and the program ends, Discard ends it with the file
// as it was, Cancel keeps it running with the edit still there. An edit typed back is no edit.
TEST_F(WorkNotSaved, QuitAsksAboutEveryEditorThatHoldsAnEdit)
{
    struct Editor
    {
        const char *name;
        // Opens the editor on the window's project and edits; returns what the question names.
        std::function<QString(wndTimeLine *)> edit;
        // The bytes of the file of the project of this name that holds the edit once saved.
        std::function<QByteArray(const QString &)> file;
        // Whether the editor still shows its edit.
        std::function<bool(wndTimeLine *)> editShown;
    };
    const auto poolBytes = [this](const char *path) {
        return [this, path](const QString &project) {
            return fileBytes(projects.filePath(project + QStringLiteral("/Default Project/pool/")
                                               + QLatin1String(path)));
        };
    };
    const auto editorOn = []<typename T>(wndTimeLine *window) -> T * {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *editor = qobject_cast<T *>(widget);
            if (editor && editor->isVisible() && editor->project() == window->demo)
                return editor;
        }
        return nullptr;
    };
    const Editor text {
        "text editor",
        [](wndTimeLine *window) {
            QFile notes(poolFile(window, QStringLiteral("notes.txt")).absolutePath());
            EXPECT_TRUE(notes.open(QIODevice::WriteOnly));
            notes.write("one\n");
            notes.close();
            wndTextEditor *editor
                = wndTextEditor::open(poolFile(window, QStringLiteral("notes.txt")), *window);
            auto *field = control<QPlainTextEdit>(editor, "txtFileContents");
            field->setFocus();
            QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("two"));
            return QStringLiteral("\"notes.txt\" in the Text Editor");
        },
        poolBytes("notes.txt"),
        [&](wndTimeLine *window) {
            wndTextEditor *editor = editorOn.operator()<wndTextEditor>(window);
            return editor && editor->findChild<QPlainTextEdit *>()->toPlainText().endsWith("two");
        },
    };
    const Editor path {
        "path editor",
        [](wndTimeLine *window) {
            choose(window, "mnuPathEditor");
            wndPathsEditor *editor = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets())
                editor = editor ? editor : qobject_cast<wndPathsEditor *>(widget);
            EXPECT_NE(editor, nullptr);
            // Typed into a cell that is still open.
            auto *grid = control<QTreeWidget>(editor, "lbxPathEditor");
            const QRect cell = grid->visualRect(grid->model()->index(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QLineEdit *open = grid->findChild<QLineEdit *>();
            EXPECT_NE(open, nullptr);
            if (open)
                QTest::keyClicks(open, QStringLiteral("77"));
            return QStringLiteral("\"paths/default.pth\" in the Path Editor");
        },
        poolBytes("paths/default.pth"),
        [&](wndTimeLine *window) {
            wndPathsEditor *editor = editorOn.operator()<wndPathsEditor>(window);
            return editor && editor->holdsUnsavedWork();
        },
    };
    const Editor camera {
        "camera editor",
        [](wndTimeLine *window) {
            wndCamEditor::open(window->demo, QStringLiteral("cameras/default.cam"));
            QTest::mouseClick(control<QPushButton>(wndCamEditor::instance(), "btnAddKeyPoint"),
                              Qt::LeftButton);
            return QStringLiteral("\"cameras/default.cam\" in the Camera Editor");
        },
        poolBytes("cameras/default.cam"),
        [](wndTimeLine *) { return wndCamEditor::instance()->holdsUnsavedWork(); },
    };
    const Editor pane {
        "custom pane",
        [this](wndTimeLine *window) {
            cntCustom *pane = window->cntCustomSection();
            pane->init(window->demo, custom);
            auto *script = control<QPlainTextEdit>(pane, "txtSectionScript");
            script->setFocus();
            QTest::keyClick(script, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(script, QStringLiteral(" x"));
            return QStringLiteral("the script not yet applied in the custom pane");
        },
        [this](const QString &project) {
            return saved(project).sections->GetString(custom, 2).toUtf8();
        },
        [](wndTimeLine *window) {
            return window->isVisible()
                && control<QPlainTextEdit>(window->cntCustomSection(), "txtSectionScript")
                       ->toPlainText()
                       .endsWith(" x");
        },
    };

    struct Case
    {
        const Editor &editor;
        Answer answer;
        // Types the edit back out before Quit.
        bool typedBack = false;
    };
    const Case cases[] = {
        { text, Dialogs::Answer::Save },   { text, Dialogs::Answer::Discard },
        { text, Dialogs::Answer::Cancel }, { path, Dialogs::Answer::Save },
        { path, Dialogs::Answer::Discard }, { path, Dialogs::Answer::Cancel },
        { camera, Dialogs::Answer::Save }, { camera, Dialogs::Answer::Discard },
        { camera, Dialogs::Answer::Cancel }, { pane, Dialogs::Answer::Save },
        { pane, Dialogs::Answer::Discard }, { pane, Dialogs::Answer::Cancel },
        { text, std::nullopt, true },
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.editor.name) + " answered "
                     + (c.answer ? std::to_string(int(*c.answer)) : "nothing"));
        const QString name = QStringLiteral("quit%1").arg(n++);
        QPointer<wndTimeLine> window = openSaved(name);
        const QString named = c.editor.edit(window);
        const QByteArray before = c.editor.file(name);
        if (c.typedBack) {
            QPlainTextEdit *field
                = editorOn.operator()<wndTextEditor>(window)->findChild<QPlainTextEdit *>();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(field, Qt::Key_Backspace);
        }
        dialogs.questions.clear();
        if (c.answer)
            dialogs.answers = { *c.answer };

        QTimer stillRunning;
        stillRunning.setSingleShot(true);
        stillRunning.callOnTimeout([] { QCoreApplication::exit(7); });
        QTimer::singleShot(0, [&] {
            MenuRouter::instance().dispatch(QStringLiteral("FileQuit"));
            stillRunning.start(300);
        });
        const int exitCode = QApplication::exec();
        stillRunning.stop();

        const bool ends = c.answer != Dialogs::Answer::Cancel;
        EXPECT_EQ(exitCode, ends ? 0 : 7);
        EXPECT_EQ(dialogs.questions.size(), c.answer ? 1 : 0)
            << dialogs.questions.join(u'\n').toStdString();
        if (c.answer && !dialogs.questions.isEmpty()) {
            EXPECT_TRUE(dialogs.questions.first().contains(named))
                << dialogs.questions.first().toStdString();
            EXPECT_TRUE(dialogs.questions.first().endsWith(QLatin1String("before quitting?")));
        }
        EXPECT_EQ(window.isNull() || !window->isVisible(), ends);
        if (!ends) {
            EXPECT_TRUE(c.editor.editShown(window)) << "Cancel keeps the edit";
        }
        if (c.answer == Dialogs::Answer::Save) {
            EXPECT_NE(c.editor.file(name), before);
        } else {
            EXPECT_EQ(c.editor.file(name), before);
        }
        closeAll();
    }
}

} // namespace
