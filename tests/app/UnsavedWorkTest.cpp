#include "MainWindowsOnCopies.h"

#include "app/App.h"
#include "assets/wndCamEditor.h"
#include "assets/wndPathsEditor.h"
#include "assets/wndTextEditor.h"
#include "editing/SectionEditors.h"
#include "editors/cntCustom.h"
#include "editors/registerSectionEditors.h"
#include "model/CameraFile.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "settings/SettingsWindowTesting.h"
#include "settings/wndDemoSettings.h"
#include "settings/wndLoaderSettings.h"
#include "settings/wndVideoSettings.h"
#include "support/FolderFiles.h"
#include "support/PermissionsBind.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

using SettingsWindowTesting::typeInto;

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
    // A new Path Editor from the menu, on the project of the window: its first path file,
    // paths/default.pth, is loaded.
    static wndPathsEditor *newPathEditor(wndTimeLine *window)
    {
        choose(window, "mnuPathEditor");
        wndPathsEditor *newest = nullptr;
        for (UnsavedWork *work : UnsavedWork::all()) {
            if (auto *editor = dynamic_cast<wndPathsEditor *>(work))
                newest = editor;
        }
        return newest;
    }
    // Opens the grid's cell as the user does, a Path Editor's with a click and a Camera Editor's
    // with a double click, and types the text into it. The cell is left open; opening another
    // ends its edit.
    static void typeIntoCell(QTreeWidget *grid, int row, int column, const QString &text)
    {
        const QModelIndex index = grid->model()->index(row, column);
        const QPoint cell = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        if (!grid->indexWidget(index))
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
    }
    static QString firstValue(const QWidget *editor, const char *grid)
    {
        return control<QTreeWidget>(editor, grid)->topLevelItem(0)->text(1);
    }
    // A Text Editor on the pool file, with a line added at its end.
    static wndTextEditor *
    textEditorAdding(wndTimeLine *window, const QString &path, const QString &line)
    {
        wndTextEditor *editor = wndTextEditor::open(poolFile(window, path), *window);
        auto *field = control<QPlainTextEdit>(editor, "txtFileContents");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field, line);
        QTest::keyClick(field, Qt::Key_Return);
        return editor;
    }
    // File > Quit in the program's event loop: 0 when the program ended, 7 when it still ran a
    // moment later.
    static int quit()
    {
        QTimer stillRunning;
        stillRunning.setSingleShot(true);
        stillRunning.callOnTimeout([] { QCoreApplication::exit(7); });
        QTimer::singleShot(0, [&] {
            MenuRouter::instance().dispatch(QStringLiteral("FileQuit"));
            stillRunning.start(300);
        });
        const int exitCode = QApplication::exec();
        stillRunning.stop();
        return exitCode;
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
            // Typed into a cell that is still open.
            typeIntoCell(control<QTreeWidget>(newPathEditor(window), "lbxPathEditor"), 0, 1, "77");
            return QStringLiteral("\"paths/default.pth\" in the Path Editor");
        },
        poolBytes("paths/default.pth"),
        [&](wndTimeLine *window) {
            wndPathsEditor *editor = editorOn.operator()<wndPathsEditor>(window);
            if (!editor)
                return false;
            const auto *grid = control<QTreeWidget>(editor, "lbxPathEditor");
            const QLineEdit *open = grid->findChild<QLineEdit *>();
            return (open ? open->text() : grid->topLevelItem(0)->text(1)) == QLatin1String("77");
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
        [](wndTimeLine *window) {
            const QString file
                = poolFile(window, QStringLiteral("cameras/default.cam")).absolutePath();
            const qsizetype read
                = CameraFile::read(QString::fromUtf8(fileBytes(file))).keyPoints.size();
            return wndCamEditor::instance()->isVisible()
                && control<QTreeWidget>(wndCamEditor::instance(), "lbxCamera")->topLevelItemCount()
                == read + 1;
        },
    };
    const Editor cameraCell {
        "camera editor, a cell still open",
        [](wndTimeLine *window) {
            wndCamEditor::open(window->demo, QStringLiteral("cameras/default.cam"));
            typeIntoCell(control<QTreeWidget>(wndCamEditor::instance(), "lbxCamera"), 0, 1, "77");
            return QStringLiteral("\"cameras/default.cam\" in the Camera Editor");
        },
        poolBytes("cameras/default.cam"),
        [](wndTimeLine *) {
            const auto *grid = control<QTreeWidget>(wndCamEditor::instance(), "lbxCamera");
            const QLineEdit *open = grid->findChild<QLineEdit *>();
            return wndCamEditor::instance()->isVisible()
                && (open ? open->text() : grid->topLevelItem(0)->text(1)).endsWith(u"77");
        },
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
        { text, Dialogs::Answer::Save },     { text, Dialogs::Answer::Discard },
        { text, Dialogs::Answer::Cancel },   { path, Dialogs::Answer::Save },
        { path, Dialogs::Answer::Discard },  { path, Dialogs::Answer::Cancel },
        { camera, Dialogs::Answer::Save },   { camera, Dialogs::Answer::Discard },
        { camera, Dialogs::Answer::Cancel }, { cameraCell, Dialogs::Answer::Save },
        { cameraCell, Dialogs::Answer::Cancel }, { pane, Dialogs::Answer::Save },
        { pane, Dialogs::Answer::Discard },  { pane, Dialogs::Answer::Cancel },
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

        const int exitCode = quit();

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

// A project window that closes, by its close box or by Quit, takes the windows that edit its
// project with it. Values changed there and not confirmed are part of its one question: Save
// confirms them and saves the project, Discard closes them unconfirmed, Cancel keeps every
// window open. Unchanged values close without a question.
TEST_F(WorkNotSaved, TheWindowsThatEditAProjectCloseWithItsWindow)
{
    using Step = std::function<void(QWidget *)>;
    struct Kind
    {
        const char *name;
        // Opens the window on the project and takes the step while it is open.
        std::function<void(wndTimeLine *, const Step &)> open;
        Step change;
        // The value as the saved project holds it.
        std::function<QString(const classDemo &)> value;
    };
    const auto fromMenu = [](const char *item, QWidget *(*instance)()) {
        return [item, instance](wndTimeLine *window, const Step &step) {
            choose(window, item);
            step(instance());
        };
    };
    const auto slide = [](const char *name) {
        return [name](QWidget *window) {
            auto *slider = control<QSlider>(window, name);
            slider->setFocus();
            QTest::keyClick(slider, Qt::Key_PageUp);
        };
    };
    const Kind kinds[] = {
        { "Video Settings",
          fromMenu("ProjectVideoSettings",
                   []() -> QWidget * { return wndVideoSettings::instance(); }),
          [](QWidget *window) {
              typeInto(control<QLineEdit>(window, "txtVideoWidth"), QStringLiteral("333"));
          },
          [](const classDemo &demo) { return QString::number(demo.GetVideoScreenWidth()); } },
        { "Demo Settings",
          fromMenu("ProjectDemoSettings",
                   []() -> QWidget * { return wndDemoSettings::instance(); }),
          [](QWidget *window) {
              typeInto(control<QLineEdit>(window, "txtDemoName"), QStringLiteral("Kept"));
          },
          [](const classDemo &demo) { return demo.GetDemoName(); } },
        { "Loader Settings",
          fromMenu("ProjectLoader", []() -> QWidget * { return wndLoaderSettings::instance(); }),
          slide("sldBarAlpha"),
          [](const classDemo &demo) { return QString::number(demo.GetLoaderBarAlpha()); } },
        { "Color Fader Settings",
          [this](wndTimeLine *window, const Step &step) {
              QTimer::singleShot(0, [&] { step(QApplication::activeModalWidget()); });
              SectionEditors::OpenSectionEditor(window->demo, fader);
          },
          slide("sldIniAlpha"),
          [this](const classDemo &demo) {
              return QString::number(demo.sections->GetParameter(fader, 4));
          } },
        { "custom pane",
          [this](wndTimeLine *window, const Step &step) {
              window->cntCustomSection()->init(window->demo, custom);
              step(window->cntCustomSection());
          },
          [](QWidget *pane) {
              auto *script = control<QPlainTextEdit>(pane, "txtSectionScript");
              script->setFocus();
              QTest::keyClick(script, Qt::Key_End, Qt::ControlModifier);
              QTest::keyClicks(script, QStringLiteral(" x"));
          },
          [this](const classDemo &demo) { return demo.sections->GetString(custom, 2); } },
    };
    const Answer answers[] = {
        std::nullopt, Dialogs::Answer::Save, Dialogs::Answer::Discard, Dialogs::Answer::Cancel
    };
    int n = 0;
    for (const Kind &kind : kinds) {
        for (const bool quit : { false, true }) {
            for (const Answer &answer : answers) {
                SCOPED_TRACE(
                    std::string(kind.name) + (quit ? " by Quit" : " by Close")
                    + (answer ? " answered " + std::to_string(int(*answer)) : " unchanged"));
                const QString name = QStringLiteral("close%1").arg(n++);
                QPointer<wndTimeLine> window = openSaved(name);
                const QString original = kind.value(saved(name));
                bool windowOpen = false;
                bool editorOpen = false;
                kind.open(window, [&](QWidget *editor) {
                    ASSERT_NE(editor, nullptr);
                    QPointer<QWidget> guard = editor;
                    if (answer)
                        kind.change(editor);
                    dialogs.questions.clear();
                    dialogs.answers.clear();
                    if (answer)
                        dialogs.answers.push_back(*answer);
                    if (quit)
                        MenuRouter::instance().dispatch(QStringLiteral("FileQuit"));
                    else
                        window->close();
                    windowOpen = window && window->isVisible();
                    editorOpen = guard && guard->isVisible();
                    // A modal editor left open ends its loop here.
                    if (guard && qobject_cast<QDialog *>(guard))
                        guard->close();
                });
                if (quit) {
                    // Quit ends the program's event loop, which the test does not run, and
                    // every later loop would end at once. One run of it clears that.
                    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                    QApplication::exec();
                }
                const bool kept = answer == Dialogs::Answer::Cancel;
                EXPECT_EQ(windowOpen, kept);
                EXPECT_EQ(editorOpen, kept);
                EXPECT_EQ(dialogs.questions.size(), answer ? 1 : 0)
                    << dialogs.questions.join(u'\n').toStdString();
                if (answer && !dialogs.questions.isEmpty()) {
                    EXPECT_TRUE(dialogs.questions.first().contains(QLatin1String(kind.name)))
                        << dialogs.questions.first().toStdString();
                }
                const QString value = kind.value(saved(name));
                if (answer == Dialogs::Answer::Save) {
                    EXPECT_NE(value, original);
                } else {
                    EXPECT_EQ(value, original);
                }
                closeAll();
            }
        }
    }
}

// Quit answered Save for two editors of one file: the first writes it, and the second, whose file
// changed after it read it, asks before it replaces what the first wrote. Cancel there stops Quit
// with the second editor open on its edit and the file as the first wrote it; Replace writes the
// second's and Quit ends the program.
TEST_F(WorkNotSaved, QuitsSaveOfASecondEditorOfOneFileAsksBeforeItReplacesTheFirstsSave)
{
    struct Second
    {
        const char *name;
        std::function<QWidget *(wndTimeLine *)> edit;
        std::function<bool(const QWidget *)> showsEdit;
    };
    const Second seconds[] = {
        { "Path Editor",
          [](wndTimeLine *window) -> QWidget * {
              wndPathsEditor *editor = newPathEditor(window);
              typeIntoCell(control<QTreeWidget>(editor, "lbxPathEditor"), 0, 1, "7.77");
              return editor;
          },
          [](const QWidget *editor) {
              const auto *grid = control<QTreeWidget>(editor, "lbxPathEditor");
              const auto *open
                  = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(0, 1)));
              return (open ? open->text() : firstValue(editor, "lbxPathEditor")) == u"7.77";
          } },
        { "Text Editor",
          [](wndTimeLine *window) -> QWidget * {
              return textEditorAdding(window, QStringLiteral("paths/default.pth"), "7.77\t0");
          },
          [](const QWidget *editor) {
              return control<QPlainTextEdit>(editor, "txtFileContents")
                  ->toPlainText()
                  .contains(u"7.77\t0");
          } },
    };
    int n = 0;
    for (const Second &second : seconds) {
        for (const Dialogs::Answer answer : { Dialogs::Answer::Replace, Dialogs::Answer::Cancel }) {
            SCOPED_TRACE(std::string("a ") + second.name + " second, answered "
                         + (answer == Dialogs::Answer::Replace ? "Replace" : "Cancel"));
            QPointer<wndTimeLine> window = openSaved(QStringLiteral("pair%1").arg(n++));
            const QString file
                = poolFile(window, QStringLiteral("paths/default.pth")).absolutePath();
            const QPointer<QWidget> first = newPathEditor(window);
            typeIntoCell(control<QTreeWidget>(first, "lbxPathEditor"), 0, 1, "9.99");
            const QPointer<QWidget> editor = second.edit(window);
            dialogs.questions.clear();
            dialogs.answers = { Dialogs::Answer::Save, Dialogs::Answer::Save, answer };

            const int exitCode = quit();

            const bool replaced = answer == Dialogs::Answer::Replace;
            EXPECT_EQ(exitCode, replaced ? 0 : 7);
            EXPECT_EQ(dialogs.questions.size(), 3) << dialogs.questions.join(u'\n').toStdString();
            EXPECT_TRUE(dialogs.questions.value(1).contains(QLatin1String(second.name)))
                << dialogs.questions.value(1).toStdString();
            EXPECT_EQ(dialogs.questions.value(2),
                      QStringLiteral("'default.pth' in '%1' was changed after this %2 read or "
                                     "saved it, by another window or program.\nDo you want to "
                                     "replace it with the contents of this %2?")
                          .arg(QFileInfo(file).absolutePath(), QLatin1String(second.name)));
            const QByteArray saved = fileBytes(file);
            EXPECT_EQ(saved.contains("7.77"), replaced) << saved.toStdString();
            EXPECT_EQ(saved.contains("9.99"), !replaced) << saved.toStdString();
            EXPECT_FALSE(first && first->isVisible());
            if (!replaced) {
                EXPECT_TRUE(window && window->isVisible());
                EXPECT_TRUE(editor && editor->isVisible() && second.showsEdit(editor));
            }
            EXPECT_EQ(dialogs.messages, QStringList());
            closeAll();
        }
    }
}

// A Save answered at Quit that cannot save shows one box that says what was not saved and why,
// and nothing closes: the editor stays open with its edit and the program runs on. A folder made
// read-only fails the write (whoever the tests run as); a value the file could not give back is
// refused as its cell's edit ends, and the rest is not saved without it.
TEST_F(WorkNotSaved, ASaveAtQuitThatCannotSaveSaysWhyAndClosesNothing)
{
    using Place = std::function<QString(const wndTimeLine *)>;
    struct Failure
    {
        const char *name;
        // Opens the editor on the window's project with an edit.
        std::function<QWidget *(wndTimeLine *)> open;
        // The folder made read-only for the Quit; none when empty.
        Place readOnly;
        // The file that stays as it was.
        Place file;
        // The one box, up to what the system adds.
        Place box;
        std::function<bool(const QWidget *)> showsEdit;
    };
    const auto inPool = [](const QString &path) -> Place {
        return [path](const wndTimeLine *window) { return poolFile(window, path).absolutePath(); };
    };
    // The data folder's "pool", or the place below it.
    const auto inData = [](const QString &path) -> Place {
        return [path](const wndTimeLine *window) {
            return window->demo->GetDataFolder().child(QStringLiteral("pool")).absolutePath()
                + (path.isEmpty() ? QString() : u'/' + path);
        };
    };
    const Place none = [](const wndTimeLine *) { return QString(); };
    const auto text
        = [](const QString &box) -> Place { return [box](const wndTimeLine *) { return box; }; };

    const auto pathEditor = [](wndTimeLine *window) -> QWidget * {
        wndPathsEditor *editor = newPathEditor(window);
        typeIntoCell(control<QTreeWidget>(editor, "lbxPathEditor"), 0, 1, "9.99");
        return editor;
    };
    const auto cameraEditor = [](wndTimeLine *window) -> QWidget * {
        wndCamEditor::open(window->demo, QStringLiteral("cameras/default.cam"));
        auto *grid = control<QTreeWidget>(wndCamEditor::instance(), "lbxCamera");
        typeIntoCell(grid, 0, 1, "9.99");
        QTest::keyClick(grid->indexWidget(grid->model()->index(0, 1)), Qt::Key_Return);
        // The cell commits what Return leaves in the next turn of the event loop.
        QCoreApplication::sendPostedEvents();
        return wndCamEditor::instance();
    };
    const auto textEditor = [](wndTimeLine *window) -> QWidget * {
        EXPECT_TRUE(FolderFiles::put(poolFile(window, QStringLiteral("texts/notes.txt")), "one\n"));
        return textEditorAdding(window, QStringLiteral("texts/notes.txt"), "9.99");
    };
    // A blank typed into the next cell, left open.
    const auto andBlank = [](std::function<QWidget *(wndTimeLine *)> open, const char *grid) {
        return [open, grid](wndTimeLine *window) {
            QWidget *editor = open(window);
            typeIntoCell(control<QTreeWidget>(editor, grid), 0, 2, "7 7");
            return editor;
        };
    };
    const auto firstValueEdited = [](const char *grid) {
        return [grid](const QWidget *editor) { return firstValue(editor, grid) == u"9.99"; };
    };
    const auto textEdited = [](const QWidget *editor) {
        return control<QPlainTextEdit>(editor, "txtFileContents")->toPlainText().contains(u"9.99");
    };
    const Place blankRefused
        = text(QStringLiteral("A value cannot hold a blank\n\nBlanks separate the values in a "));
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    const Failure failures[] = {
        { "Path Editor, its folder read-only",
          pathEditor,
          inPool(QStringLiteral("paths")),
          inPool(QStringLiteral("paths/default.pth")),
          [&](const wndTimeLine *window) {
              return QStringLiteral("The path file could not be saved\n\n\"%1\": ")
                  .arg(inPool(QStringLiteral("paths/default.pth"))(window));
          },
          firstValueEdited("lbxPathEditor") },
        { "Camera Editor, its folder read-only",
          cameraEditor,
          inPool(QStringLiteral("cameras")),
          inPool(QStringLiteral("cameras/default.cam")),
          [&](const wndTimeLine *window) {
              return QStringLiteral("The camera file could not be saved\n\n\"%1\": ")
                  .arg(inPool(QStringLiteral("cameras/default.cam"))(window));
          },
          firstValueEdited("lbxCamera") },
        { "Text Editor, its pool folder read-only",
          textEditor,
          inPool(QStringLiteral("texts")),
          inPool(QStringLiteral("texts/notes.txt")),
          [](const wndTimeLine *window) {
              return QStringLiteral("The file could not be saved\n\n\"texts/notes.txt\" in the "
                                    "folder \"%1\": ")
                  .arg(window->demo->GetPoolFolder().absolutePath());
          },
          textEdited },
        // Save both writes the pool file, then finds no way to the data copy.
        { "Text Editor, its data copy's folder cannot be made",
          textEditor,
          inData(QString()),
          inData(QStringLiteral("texts/notes.txt")),
          [&](const wndTimeLine *window) {
              return QStringLiteral("The file could not be saved\n\n\"texts/notes.txt\" in the "
                                    "folder \"%1\": a folder could not be made: %2: %3")
                  .arg(inData(QString())(window), inData(QStringLiteral("texts"))(window), denied);
          },
          textEdited },
        { "Path Editor, a blank in its open cell",
          andBlank(pathEditor, "lbxPathEditor"),
          none,
          inPool(QStringLiteral("paths/default.pth")),
          blankRefused,
          firstValueEdited("lbxPathEditor") },
        { "Camera Editor, a blank in its open cell",
          andBlank(cameraEditor, "lbxCamera"),
          none,
          inPool(QStringLiteral("cameras/default.cam")),
          blankRefused,
          firstValueEdited("lbxCamera") },
        // Its name is not put in the field, so that no Save puts the grid in the file unasked.
        { "Camera Editor, a file read only in part",
          [](wndTimeLine *window) -> QWidget * {
              EXPECT_TRUE(
                  FolderFiles::put(poolFile(window, QStringLiteral("cameras/bad.cam")), "a 1 1\n"));
              wndCamEditor::open(window->demo, QStringLiteral("cameras/bad.cam"));
              QTest::mouseClick(control<QPushButton>(wndCamEditor::instance(), "btnAddKeyPoint"),
                                Qt::LeftButton);
              return wndCamEditor::instance();
          },
          none,
          inPool(QStringLiteral("cameras/bad.cam")),
          text(QStringLiteral("The camera file was not saved\n\nNo name is typed in the Camera "
                              "File field. Name the file by its path below the pool folder, such "
                              "as cameras/intro.cam.")),
          [](const QWidget *editor) {
              return control<QTreeWidget>(editor, "lbxCamera")->topLevelItemCount() == 1;
          } },
    };
    int n = 0;
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.name);
        QPointer<wndTimeLine> window = openSaved(QStringLiteral("failing%1").arg(n++));
        const QPointer<QWidget> editor = f.open(window);
        ASSERT_NE(editor, nullptr);
        const QString file = f.file(window);
        const QByteArray before = fileBytes(file);
        const bool existed = QFileInfo::exists(file);
        const QByteArray readOnly = QFile::encodeName(f.readOnly(window));
        dialogs.messages.clear();
        dialogs.questions.clear();
        dialogs.answers = { Dialogs::Answer::Save };

        std::optional<PermissionsBind> bound;
        if (!readOnly.isEmpty()) {
            ASSERT_EQ(::chmod(readOnly.constData(), 0555), 0);
            bound.emplace();
        }
        const int exitCode = quit();
        bound.reset();
        if (!readOnly.isEmpty()) {
            ASSERT_EQ(::chmod(readOnly.constData(), 0755), 0);
        }

        EXPECT_EQ(exitCode, 7) << "the program runs on";
        EXPECT_EQ(dialogs.questions.size(), 1) << dialogs.questions.join(u'\n').toStdString();
        EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'\n').toStdString();
        EXPECT_TRUE(dialogs.messages.value(0).startsWith(f.box(window)))
            << dialogs.messages.value(0).toStdString();
        EXPECT_TRUE(window && window->isVisible());
        EXPECT_TRUE(editor && editor->isVisible() && f.showsEdit(editor));
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_EQ(QFileInfo::exists(file), existed);
        closeAll();
    }
}

} // namespace
