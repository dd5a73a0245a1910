/*
 * Tests the video, demo and loader settings windows that the main menu opens. The tests run on
 * main windows opened over copies of the default project and drive the windows with real mouse and
 * key input. Each test opens project windows through the fixture, chooses menu items and edits the
 * settings windows. It then checks the classDemo behind each window, the engine's files and
 * message queues, and the questions and messages of the fixture's scripted dialogs. Each settings
 * window is one instance shared by every project window, so the fixture's teardown deletes all
 * three and each test starts with none open.
 */
#include "MainWindowsOnCopies.h"
#include "app/wndTimeLine.h"
#include "engine/LinkTestSupport.h"
#include "model/Files.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "settings/SettingsWindowTesting.h"
#include "settings/wndDemoSettings.h"
#include "settings/wndLoaderSettings.h"
#include "settings/wndVideoSettings.h"
#include "support/EnvironmentGuard.h"
#include "support/ScriptedDialogs.h"
#include "uikit/MenuRouter.h"
#include "uikit/PictureLoader.h"
#include "uikit/mnuMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace SettingsWindowTesting;

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds a child by object name and gives null when no child of type T carries that name.
template<typename T> T *control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

void click(QWidget *window, const char *button)
{
    // With no position given, QTest clicks at the centre of the named child.
    QTest::mouseClick(control<QWidget>(window, button), Qt::LeftButton);
}

// Keys sent to a control of the window, each the given number of times.
void keys(QWidget *window, const char *name, Qt::Key key, int times = 1)
{
    // Focus goes to the control first, as it would for a user's typing.
    QWidget *target = control<QWidget>(window, name);
    target->setFocus();
    for (int i = 0; i < times; ++i)
        QTest::keyClick(target, key);
}

// The settings windows of main windows on copies of the default project.
class SettingsFromTheMenu : public MainWindowsOnCopies
{
protected:
    // Deleting the shared instances makes the next test's instance() calls build fresh windows,
    // with no values left over from this test; it is done before the base fixture closes the main
    // windows.
    void TearDown() override
    {
        delete wndVideoSettings::instance();
        delete wndDemoSettings::instance();
        delete wndLoaderSettings::instance();
        MainWindowsOnCopies::TearDown();
    }

    // Joins the control, graphics and loader files of the project's data folder, each followed by
    // a zero byte. The bytes of each file stay separate from the next one's in a comparison, and a
    // missing or empty control file makes the result start with a zero byte.
    static QByteArray engineFiles(const classDemo &demo)
    {
        const QString data = demo.GetDataFolder().absolutePath();
        QByteArray all;
        for (const char *name : { "/control.vqk", "/graphics.vqk", "/loader.vqk" })
            all += fileBytes(data + QLatin1String(name)) + '\0';
        return all;
    }
    // Sums the message-queue lengths of every engine in the engines list; a count that is the same
    // before and after shows no message was queued.
    static qsizetype queuedFrames()
    {
        qsizetype count = 0;
        for (const auto &engine : engines::EnginesList())
            count += engine->myConnector->messageQueue().size();
        return count;
    }
};

TEST_F(SettingsFromTheMenu, EachItemOpensItsWindowOnTheFrontProjectAndASecondOneRetargets)
{
    wndTimeLine *first = openProject(QStringLiteral("first"));
    wndTimeLine *second = openProject(QStringLiteral("second"));
    // The second project gets values unlike the default's, so the windows' fields show which
    // project they display.
    second->demo->SetDemoName(QStringLiteral("Second"));
    second->demo->SetVideoScreenWidth(1280);
    second->demo->SetLoaderBarAlpha(0.25f);
    // The menu items act on the front project window, here the first one.
    toFront(first);
    for (const char *item : { "ProjectVideoSettings", "ProjectDemoSettings", "ProjectLoader" })
        EXPECT_TRUE(mnuMain::instance().item(QString::fromLatin1(item))->isEnabled()) << item;

    // 640, loadingfront.jpg and an alpha of 0 are the copied default project's values.
    choose(first, "ProjectVideoSettings");
    QWidget *video = wndVideoSettings::instance();
    EXPECT_TRUE(video->isVisible());
    EXPECT_EQ(control<QLineEdit>(video, "txtVideoWidth")->text(), QLatin1String("640"));
    choose(first, "ProjectDemoSettings");
    QWidget *demo = wndDemoSettings::instance();
    EXPECT_TRUE(demo->isVisible());
    EXPECT_EQ(control<QLineEdit>(demo, "txtDemoName")->text(), first->demo->GetDemoName());
    choose(first, "ProjectLoader");
    QWidget *loader = wndLoaderSettings::instance();
    EXPECT_TRUE(loader->isVisible());
    EXPECT_EQ(control<QComboBox>(loader, "popInitialGFX")->currentText(),
              QLatin1String("loadingfront.jpg"));
    EXPECT_EQ(control<QLabel>(loader, "txtBarAlpha")->text(), QLatin1String("0"));

    // Serialised before the second project's edits, to show that they leave the first project
    // untouched.
    const QByteArray firstBefore = projectBytes(*first->demo);
    choose(second, "ProjectVideoSettings");
    choose(second, "ProjectDemoSettings");
    choose(second, "ProjectLoader");
    // A command from another project window reuses each instance and loads that project's values
    // into it, for example width 1280 and alpha 0.25.
    EXPECT_EQ(wndVideoSettings::instance(), video);
    EXPECT_EQ(wndDemoSettings::instance(), demo);
    EXPECT_EQ(wndLoaderSettings::instance(), loader);
    EXPECT_EQ(control<QLineEdit>(video, "txtVideoWidth")->text(), QLatin1String("1280"));
    EXPECT_EQ(control<QLineEdit>(demo, "txtDemoName")->text(), QLatin1String("Second"));
    EXPECT_EQ(control<QLabel>(loader, "txtBarAlpha")->text(), QLatin1String("0.25"));
    typeInto(control<QLineEdit>(video, "txtVideoHeight"), QStringLiteral("720"));
    click(video, "btnOK");
    typeInto(control<QLineEdit>(demo, "txtMusicBPM"), QStringLiteral("132"));
    // PushButton1 is the demo window's confirming button, as btnOK is for the other two.
    click(demo, "PushButton1");
    // End takes the slider to its maximum, which the loader stores as an alpha of 1.0.
    keys(loader, "sldBarAlpha", Qt::Key_End);
    click(loader, "btnOK");
    EXPECT_EQ(second->demo->GetVideoScreenHeight(), 720);
    EXPECT_EQ(second->demo->GetMusicBPM(), 132.0f);
    EXPECT_EQ(second->demo->GetLoaderBarAlpha(), 1.0f);
    EXPECT_EQ(projectBytes(*first->demo), firstBefore);
}

TEST_F(SettingsFromTheMenu, OkChangesOnlyTheProjectObject)
{
    wndTimeLine *window = openProject(QStringLiteral("only"));
    ASSERT_FALSE(window->hasUnsavedChanges());
    const QByteArray files = engineFiles(*window->demo);
    // control.vqk must exist and be non-empty, or its absence would make the comparison below
    // meaningless.
    ASSERT_FALSE(files.startsWith('\0')) << "the project's engine files are there";
    const qsizetype frames = queuedFrames();
    const QString title = window->windowTitle();

    choose(window, "ProjectVideoSettings");
    QWidget *video = wndVideoSettings::instance();
    QTest::mouseClick(control<QCheckBox>(video, "chkFullScreen"), Qt::LeftButton);
    click(video, "btnOK");
    choose(window, "ProjectDemoSettings");
    typeInto(control<QLineEdit>(wndDemoSettings::instance(), "txtDemoName"), QStringLiteral("x"));
    click(wndDemoSettings::instance(), "PushButton1");
    choose(window, "ProjectLoader");
    // One step right from an alpha of 0 gives 0.01, as checked below.
    keys(wndLoaderSettings::instance(), "sldBarAlpha", Qt::Key_Right);
    click(wndLoaderSettings::instance(), "btnOK");

    EXPECT_TRUE(window->demo->GetVideoFullScreen());
    EXPECT_EQ(window->demo->GetDemoName(), QLatin1String("x"));
    EXPECT_EQ(window->demo->GetLoaderBarAlpha(), 0.01f);
    // Confirming writes nothing to the engine: its files and message queues, and the window title,
    // stay as they were.
    EXPECT_EQ(engineFiles(*window->demo), files);
    EXPECT_EQ(queuedFrames(), frames);
    EXPECT_EQ(window->windowTitle(), title);
    // The project still counts as changed, so a later close or save sees the edits.
    EXPECT_TRUE(window->hasUnsavedChanges());
}

TEST_F(SettingsFromTheMenu, TheWindowsCloseWithTheMainWindowAndAreMadeAfresh)
{
    wndTimeLine *first = openProject(QStringLiteral("closing"));
    wndTimeLine *second = openProject(QStringLiteral("staying"));
    choose(first, "ProjectVideoSettings");
    choose(first, "ProjectDemoSettings");
    choose(first, "ProjectLoader");
    QPointer<QWidget> video = wndVideoSettings::instance();
    QPointer<QWidget> demo = wndDemoSettings::instance();
    QPointer<QWidget> loader = wndLoaderSettings::instance();
    // A weak pointer does not keep the project alive, so it shows whether any owner remains after
    // the close.
    const std::weak_ptr<classDemo> project = first->demo;

    // No edits are pending, so the close is expected to ask no question.
    choose(first, "FileClose");
    // Polled, because the main window can go later in the event loop than the close command.
    QTRY_VERIFY(windows.first().isNull());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(closedAndGone(video));
    EXPECT_TRUE(closedAndGone(demo));
    EXPECT_TRUE(closedAndGone(loader));
    EXPECT_TRUE(project.expired());

    // New instances are made for the remaining project and show its own defaults: width 640 and
    // the initial-picture option.
    choose(second, "ProjectVideoSettings");
    EXPECT_TRUE(wndVideoSettings::instance()->isVisible());
    EXPECT_EQ(control<QLineEdit>(wndVideoSettings::instance(), "txtVideoWidth")->text(),
              QLatin1String("640"));
    choose(second, "ProjectLoader");
    EXPECT_TRUE(wndLoaderSettings::instance()->isVisible());
    EXPECT_TRUE(control<QAbstractButton>(wndLoaderSettings::instance(), "radInitial")->isChecked());
}

// The edits reach the engine with the next configuration and the project file with the next
// save.
TEST_F(SettingsFromTheMenu, RunLocalEngineAndSaveCarryTheEdits)
{
    wndTimeLine *window = openProject(QStringLiteral("carried"));
    choose(window, "ProjectVideoSettings");
    QWidget *video = wndVideoSettings::instance();
    QTest::mouseClick(control<QCheckBox>(video, "chkFullScreen"), Qt::LeftButton);
    typeInto(control<QLineEdit>(video, "txtVideoWidth"), QStringLiteral("1280"));
    typeInto(control<QLineEdit>(video, "txtVideoHeight"), QStringLiteral("720"));
    // End picks the combo box's last entry and Left lowers the texture detail by one step.
    QComboBox *rttWidth = control<QComboBox>(video, "popRTTWidth");
    rttWidth->setFocus();
    QTest::keyClick(rttWidth, Qt::Key_End);
    QSlider *detail = control<QSlider>(video, "sldTextureDetail");
    detail->setFocus();
    QTest::keyClick(detail, Qt::Key_Left);
    // The first render target's format becomes RGBA16F, the second goes, a new one comes last.
    auto *list = control<QTableWidget>(video, "lbxFBOConfiguration");
    QWidget *viewport = list->viewport();
    const auto centre = [list](int row, int column) {
        return list->visualRect(list->model()->index(row, column)).center();
    };
    // Each menu the list opens takes the next choice in turn. The first goes to the menu of the
    // click on row 0, column 3; the second to the context menu of row 1; the third to the context
    // menu of the empty area below the rows.
    dialogs.menuChoices = { 3, 2, 0 };
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(0, 3));
    // Row -1 stands for the empty area, 100 pixels from the left and 5 above the viewport's bottom
    // edge.
    for (const int row : { 1, -1 }) {
        const QPoint at = row >= 0 ? centre(row, 1) : QPoint(100, viewport->height() - 5);
        // Press, context-menu event and release stand for one right click, since QTest's mouse
        // functions send no context-menu event of their own.
        QTest::mousePress(viewport, Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menu);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    }
    click(video, "btnOK");
    choose(window, "ProjectDemoSettings");
    QWidget *demo = wndDemoSettings::instance();
    typeInto(control<QLineEdit>(demo, "txtDemoName"), QStringLiteral("Night Show"));
    QTest::mouseClick(control<QCheckBox>(demo, "chkLoopMode"), Qt::LeftButton);
    typeInto(control<QLineEdit>(demo, "txtMusicBPM"), QStringLiteral("128.5"));
    click(demo, "PushButton1");

    // A new initial picture, which the pool browser put in the data folder, and the bar's
    // colour, alpha and place: dragged 40 pixels right and 20 up over that 400 x 200 picture.
    const QString title = QStringLiteral("images/title.png");
    // Creates the images folder in the pool and saves a 400 x 200 picture there. It then copies
    // the picture into the data folder's images folder, so the loader's picture list offers it.
    ASSERT_TRUE(window->demo->GetPoolFolderItem(QStringLiteral("images")).createAsFolder());
    ASSERT_TRUE(QImage(400, 200, QImage::Format_RGB32)
                    .save(window->demo->GetPoolFolderItem(title).absolutePath()));
    ASSERT_TRUE(window->demo->GetDataFolderItem(QStringLiteral("images")).createAsFolder());
    ASSERT_TRUE(
        window->demo->GetPoolFolderItem(title).copyFileTo(window->demo->GetDataFolderItem(title)));
    choose(window, "ProjectLoader");
    QWidget *loader = wndLoaderSettings::instance();
    // Down moves the picture list one entry on, which the assertion expects to be the new picture.
    keys(loader, "popInitialGFX", Qt::Key_Down);
    ASSERT_EQ(control<QComboBox>(loader, "popInitialGFX")->currentText(), title);
    // The preview shows the picture once it is decoded, on another thread.
    const PictureLoader *pictures = loader->findChild<PictureLoader *>();
    ASSERT_NE(pictures, nullptr);
    // Waits up to 60 seconds for the decoding to finish before the preview is used.
    ASSERT_TRUE(QTest::qWaitFor([pictures] { return !pictures->isLoading(); }, 60000));
    const auto [x1, y1, x2, y2] = window->demo->GetLoaderBarCoords();
    // The bar's coordinates are fractions of the picture with y counted upward, so the centre is
    // scaled by 400 and 200 and y is flipped. For example, x from 0.25 to 0.75 gives 200 and y
    // from 0.1 to 0.2 gives (1 - 0.15) * 200 = 170.
    const QPoint bar(int((x1 + x2) / 2 * 400), int((1 - (y1 + y2) / 2) * 200));
    QWidget *preview = control<QWidget>(loader, "cnvPreview");
    // Sent to the preview itself: offscreen, the project window may lie above it.
    QMouseEvent hover(
        QEvent::MouseMove, bar, preview->mapToGlobal(bar), Qt::NoButton, {}, Qt::NoModifier);
    QApplication::sendEvent(preview, &hover);
    // The size-all cursor shows that the pointer is over the bar, so the press below grabs the bar
    // rather than the picture.
    ASSERT_EQ(preview->cursor().shape(), Qt::SizeAllCursor);
    QTest::mousePress(preview, Qt::LeftButton, {}, bar);
    QTest::mouseMove(preview, bar + QPoint(40, -20));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, bar + QPoint(40, -20));
    // The next colour dialog returns this colour when the selector button is clicked.
    dialogs.colors = { RGB(255, 128, 0) };
    click(loader, "barColorSelector");
    // Home sets the alpha to 0, then 35 steps of 0.01 to the right give 0.35.
    keys(loader, "sldBarAlpha", Qt::Key_Home);
    keys(loader, "sldBarAlpha", Qt::Key_Right, 35);
    click(loader, "btnOK");

    // Starting the local engine writes the configuration and is expected to show no message; any
    // message is printed if it does.
    choose(window, "EngineLaunchLocal");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(' ').toStdString();
    const QString data = engineFolder() + QStringLiteral("/data");
    // After the launch, the project's data folder is expected to be the engine folder's data
    // folder.
    ASSERT_EQ(window->demo->GetDataFolder().absolutePath(), QDir(data).absolutePath());
    // The picture from the pool comes along into the engine's pool folder.
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/pool/") + title));
    for (const char *file : { "graphics.vqk", "control.vqk", "loader.vqk" }) {
        SCOPED_TRACE(file);
        // Each written file must match, byte for byte, the reference file for these edits.
        EXPECT_EQ(fileBytes(data + u'/' + QLatin1String(file)),
                  fileBytes(QStringLiteral(LUMIVOX_TEST_DATA "/data/edited-settings/")
                            + QLatin1String(file)));
    }

    // The saved file, loaded into a fresh project, must serialise the same as the project in
    // memory.
    choose(window, "FileSave");
    classDemo saved;
    ASSERT_TRUE(ProjectFile::load(projectFile(QStringLiteral("carried")).absolutePath(), saved).ok);
    EXPECT_EQ(projectBytes(saved), projectBytes(*window->demo));
}

// One window serves every project window. Values typed for one project and not confirmed are
// asked about before the window shows another project's: Save confirms them into the project
// they were typed for, Discard drops them, Cancel keeps the window showing them, and its OK
// then still writes them there. Nothing unconfirmed asks nothing, and the same project's
// command again shows that project's values anew without a question.
TEST_F(SettingsFromTheMenu, ShowingAnotherProjectAsksAboutValuesNotConfirmed)
{
    // Gives the cases one settings window: how to open, find and confirm it, and one value to edit
    // and read back.
    struct Kind
    {
        const char *item;
        const char *title;
        QWidget *(*instance)();
        const char *ok;
        // Changes a value of the window, as a user does.
        void (*edit)(QWidget *);
        // Gives the project a value of its own, which the edit does not give.
        void (*setOwn)(classDemo &);
        // The value, as the project holds it and as the window shows it.
        QString (*stored)(const classDemo &);
        QString (*shown)(QWidget *);
    };
    const Kind kinds[] = {
        { "ProjectVideoSettings",
          "Video Settings",
          []() -> QWidget * { return wndVideoSettings::instance(); },
          "btnOK",
          [](QWidget *window) {
              typeInto(control<QLineEdit>(window, "txtVideoWidth"), QStringLiteral("999"));
          },
          [](classDemo &demo) { demo.SetVideoScreenWidth(1280); },
          [](const classDemo &demo) { return QString::number(demo.GetVideoScreenWidth()); },
          [](QWidget *window) { return control<QLineEdit>(window, "txtVideoWidth")->text(); } },
        { "ProjectDemoSettings",
          "Demo Settings",
          []() -> QWidget * { return wndDemoSettings::instance(); },
          "PushButton1",
          [](QWidget *window) {
              typeInto(control<QLineEdit>(window, "txtDemoName"), QStringLiteral("Typed"));
          },
          [](classDemo &demo) { demo.SetDemoName(QStringLiteral("Second")); },
          [](const classDemo &demo) { return demo.GetDemoName(); },
          [](QWidget *window) { return control<QLineEdit>(window, "txtDemoName")->text(); } },
        { "ProjectLoader",
          "Loader Settings",
          []() -> QWidget * { return wndLoaderSettings::instance(); },
          "btnOK",
          [](QWidget *window) { keys(window, "sldBarAlpha", Qt::Key_End); },
          [](classDemo &demo) { demo.SetLoaderBarAlpha(0.25f); },
          [](const classDemo &demo) { return QString::number(demo.GetLoaderBarAlpha()); },
          [](QWidget *window) { return control<QLabel>(window, "txtBarAlpha")->text(); } },
    };
    using Answer = std::optional<Dialogs::Answer>;
    // A case with no answer expects no question; typed says whether the window's value is edited
    // first.
    struct Case
    {
        const char *what;
        Answer answer;
        bool typed = true;
        // The command comes from the same project's window.
        bool sameProject = false;
    };
    const Case cases[] = {
        { "answered Save", Dialogs::Answer::Save },
        { "answered Discard", Dialogs::Answer::Discard },
        { "answered Cancel", Dialogs::Answer::Cancel },
        { "with nothing typed", std::nullopt, false },
        { "again for the same project", std::nullopt, true, true },
    };
    // Numbers the project names, so that each iteration opens projects of its own.
    int n = 0;
    for (const Kind &kind : kinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind.title) + ' ' + c.what);
            wndTimeLine *first = openProject(QStringLiteral("first%1").arg(n));
            wndTimeLine *second = openProject(QStringLiteral("second%1").arg(n++));
            kind.setOwn(*second->demo);
            const QString firstValue = kind.stored(*first->demo);
            const QString secondValue = kind.stored(*second->demo);
            // The two projects' values must differ, or the displayed value could not tell them
            // apart.
            ASSERT_NE(firstValue, secondValue);

            choose(first, kind.item);
            QPointer<QWidget> window = kind.instance();
            ASSERT_EQ(kind.shown(window).toStdString(), firstValue.toStdString());
            if (c.typed)
                kind.edit(window);
            const QString typed = kind.shown(window);
            if (c.typed) {
                // The edit must change the displayed value, or Save and Discard would not be told
                // apart.
                ASSERT_NE(typed, firstValue);
            }
            // Leftover questions and answers from earlier iterations are dropped, so only this
            // case's dialog is counted.
            dialogs.questions.clear();
            dialogs.answers.clear();
            if (c.answer)
                dialogs.answers.push_back(*c.answer);
            choose(c.sameProject ? first : second, kind.item);

            const QString question = c.answer
                ? QStringLiteral("Do you want to save the changes you made to the window \"%1\" "
                                 "before showing another project's settings?")
                      .arg(QLatin1String(kind.title))
                : QString();
            // Only cases with an answer expect the question naming the window's title. Nothing
            // typed, and a second command from the same project, expect an empty list.
            EXPECT_EQ(dialogs.questions.join(u'\n').toStdString(), question.toStdString());
            // The one window, open: a Save's OK does not take it away.
            ASSERT_FALSE(closedAndGone(window));
            EXPECT_EQ(kind.instance(), window);
            EXPECT_TRUE(window->isVisible());
            // Only Save writes the typed value into the first project; Discard and Cancel leave it
            // alone.
            const QString firstHolds = c.answer == Dialogs::Answer::Save ? typed : firstValue;
            EXPECT_EQ(kind.stored(*first->demo).toStdString(), firstHolds.toStdString());
            // Cancel keeps the typed value on show. The same project's command shows that
            // project's stored value again, and any other case shows the second project's value.
            const QString shown = c.answer == Dialogs::Answer::Cancel ? typed
                : c.sameProject                                       ? firstValue
                                                                      : secondValue;
            EXPECT_EQ(kind.shown(window).toStdString(), shown.toStdString());
            // After Cancel the window still belongs to the first project, so its OK writes there
            // and leaves the second project alone.
            if (c.answer == Dialogs::Answer::Cancel) {
                click(window, kind.ok);
                EXPECT_EQ(kind.stored(*first->demo).toStdString(), typed.toStdString());
                EXPECT_EQ(kind.stored(*second->demo).toStdString(), secondValue.toStdString());
            }

            // Deleting the instance and every main window gives the next iteration a new window
            // and new projects.
            delete kind.instance();
            qDeleteAll(windows);
            windows.clear();
        }
    }
}

} // namespace
