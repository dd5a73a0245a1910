#include "App.h"

#include "AppVersion.h"
#include "HelpLinks.h"
#include "assets/registerAssetEditors.h"
#include "assets/wndPathsEditor.h"
#include "editing/UnsavedWork.h"
#include "editors/registerSectionEditors.h"
#include "enginewindows/wndDirectCommand.h"
#include "enginewindows/wndEnginesManager.h"
#include "model/Files.h"
#include "model/Messages.h"
#include "platform/Dialogs.h"
#include "platform/FolderItem.h"
#include "platform/ProcessLock.h"
#include "project/ProjectSession.h"
#include "trace/DebugTrace.h"
#include "tracewindows/wndTrace.h"
#include "uikit/MenuRouter.h"
#include "uikit/WindowPlacement.h"
#include "wndAbout.h"
#include "wndLoadingScreen.h"
#include "wndTimeLine.h"

#include <QApplication>
#include <QPointer>

#include <optional>

namespace {

QPointer<App> &theApp()
{
    static QPointer<App> app;
    return app;
}

} // namespace

App::App()
    : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("App"));
    theApp() = this;
    // The shared menu bar and its router exist from here on.
    MenuRouter::instance().setApplicationObject(this);
}

App::~App()
{
    // The run that could not tell is over with its lock.
    if (m_engineFolderLock)
        Files::setOthersMayUseEngineFolder(false);
}

App &App::instance()
{
    Q_ASSERT(theApp());
    return *theApp();
}

bool App::exists()
{
    return !theApp().isNull();
}

QString App::versionText(int major, int minor, int bug, int stage, int nonRelease)
{
    return QStringList({ QString::number(major),
                         QString::number(minor),
                         QString::number(bug),
                         QString::number(stage),
                         QString::number(nonRelease) })
        .join(QLatin1Char('.'));
}

void App::Event_Open()
{
    applicationVersion = versionText(AppVersion::MajorVersion,
                                     AppVersion::MinorVersion,
                                     AppVersion::BugVersion,
                                     AppVersion::StageCode,
                                     AppVersion::NonReleaseVersion);
    applicationName = QString::fromLatin1(AppVersion::LongVersion);
}

void App::_ApplicationAddMenuHandlers()
{
    MenuRouter::instance().bind(
        this,
        this,
        { { "FileOpen", &App::_FileOpen_Action },
          { "NewProject", &App::_NewProject_Action },
          { "HelpOnlineHelp", &App::_HelpOnlineHelp_Action },
          { "HelpZelmorHomePage", &App::_HelpZelmorHomePage_Action },
          { "HelpDefectTrackingSystem", &App::_HelpDefectTrackingSystem_Action },
          { "mnuAppleAboutLumivox", &App::_mnuAppleAboutLumivox_Action },
          { "FileQuit", &App::_FileQuit_Action },
          { "mnuPathEditor", &App::_mnuPathEditor_Action },
          { "EngineDirectCommand", &App::_EngineDirectCommand_Action },
          { "EngineEngineManager", &App::_EngineEngineManager_Action },
          { "WindowDebugTrace", &App::_WindowDebugTrace_Action } });
}

bool App::_Startup()
{
    const FolderItem engineFolder = Files::engineFolder().resolved();
    auto lock = std::make_unique<ProcessLock>(engineFolder.absolutePath());
    if (lock->state() == ProcessLock::State::HeldElsewhere) {
        Messages::Notify(QStringLiteral("Lumivox is already running"),
                         QStringLiteral("Another Lumivox works in the engine folder '")
                             + engineFolder.absolutePath()
                             + QStringLiteral("', and only one can at a time. This one ends "
                                              "here and leaves that one's files as they are."));
        return false;
    }
    // An editor that cannot tell whether another works in the engine folder (a missing folder,
    // one that cannot be opened, a file system without such locks) runs without deleting any
    // data folder, since each may be the other's.
    const bool mayBeShared = lock->state() == ProcessLock::State::Unavailable;
    if (mayBeShared)
        DebugTrace::trace(QStringLiteral("App: cannot tell whether another Lumivox works in the "
                                         "engine folder, so no data folder is deleted: ")
                              + engineFolder.absolutePath() + QStringLiteral(": ") + lock->why(),
                          DebugTrace::Warning);
    Files::setOthersMayUseEngineFolder(mayBeShared);
    auto *app = new App;
    app->m_engineFolderLock = std::move(lock);
    app->Event_Open();
    app->_ApplicationAddMenuHandlers();
    registerSectionEditors();
    registerAssetEditors();
    // Until the first project window exists, closing the splash must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&wndLoadingScreen::instance(),
                     &wndLoadingScreen::closedByTimer,
                     app,
                     &App::openDefaultProject);
    return true;
}

void App::openDefaultProject()
{
    Files::cleanDataFolders();
    // The install may have put either folder elsewhere behind a link.
    const FolderItem engineFolder = Files::engineFolder().resolved();
    const FolderItem projectFolder
        = engineFolder.child(QStringLiteral("Default Project")).resolved();
    const FolderItem projectFile = projectFolder.child(QStringLiteral("Project.vqp"));
    // Looked at before the window exists: setting up its new project makes its data folder,
    // and with it a missing engine folder.
    struct Missing
    {
        QString what;
        FolderItem where;
    };
    std::optional<Missing> missing;
    if (!engineFolder.isDirectory())
        missing = Missing { QStringLiteral("The engine folder"), engineFolder };
    else if (!projectFolder.isDirectory())
        missing = Missing { QStringLiteral("The default project folder"), projectFolder };
    else if (!projectFile.exists())
        missing = Missing { QStringLiteral("The default project file"), projectFile };

    auto *window = new wndTimeLine;
    window->init();
    QApplication::setQuitOnLastWindowClosed(true);
    // Whatever is missing, the user keeps a window with a new project to work in.
    if (!missing)
        window->LoadProject(projectFile);
    else
        Messages::Notify(missing->what + QStringLiteral(" is missing"),
                         QStringLiteral("Lumivox looked for it at '")
                             + missing->where.absolutePath()
                             + QStringLiteral("'. A new, unsaved project is open instead."));
}

bool App::_FileOpen_Action()
{
    // A file in a folder that the editor deletes is refused before anything is made.
    const FolderItem file = Files::ChooseProject();
    if (file.isNull() || !ProjectSession::acceptsProjectFile(file))
        return false;
    // Two windows on one file would each save over the other's work.
    if (wndTimeLine *holder = wndTimeLine::holding(file)) {
        WindowPlacement::showInFront(*holder);
        return false;
    }
    auto *window = new wndTimeLine;
    window->init();
    // A file that cannot be read leaves nothing behind: the window goes, and with it the new
    // project, whose data folder was never made.
    if (!window->LoadProject(file))
        window->close();
    return false;
}

bool App::_NewProject_Action()
{
    const QString folder = Dialogs::current().chooseFolder(QString());
    // A refused folder is said before anything is made: no window, no project, no data folder.
    if (folder.isEmpty() || !ProjectSession::acceptsNewProject(FolderItem(folder)))
        return false;
    auto *window = new wndTimeLine;
    window->init();
    window->NewProject(FolderItem(folder));
    return false;
}

bool App::_HelpOnlineHelp_Action()
{
    HelpLinks::open(HelpLinks::onlineHelp());
    return false;
}

bool App::_HelpZelmorHomePage_Action()
{
    HelpLinks::open(HelpLinks::homePage());
    return false;
}

bool App::_HelpDefectTrackingSystem_Action()
{
    HelpLinks::open(HelpLinks::defectTracker());
    return false;
}

bool App::_mnuAppleAboutLumivox_Action()
{
    WindowPlacement::showInFront(wndAbout::instance());
    return false;
}

bool App::_WindowDebugTrace_Action()
{
    WindowPlacement::showInFront(*wndTrace::instance());
    return false;
}

bool App::_mnuPathEditor_Action()
{
    std::shared_ptr<classDemo> project;
    QWidget *front = QApplication::activeWindow();
    if (auto *main = qobject_cast<wndTimeLine *>(front))
        project = main->demo;
    else if (auto *editor = qobject_cast<AssetEditorWindow *>(front))
        project = editor->project();
    if (!project && wndTimeLine::lastActive())
        project = wndTimeLine::lastActive()->demo;
    if (project)
        (new wndPathsEditor)->init(project);
    return false;
}

bool App::_FileQuit_Action()
{
    // Everything is asked before anything closes: the asset editors with their files, and each
    // project window with the windows that edit its project. A Cancel, or a save that did not
    // happen, keeps every window as it is.
    QList<UnsavedWork *> works = UnsavedWork::all();
    works.removeIf([](const UnsavedWork *work) { return work->editedProject(); });
    if (!UnsavedWork::mayLose(works, UnsavedWork::Moment::Quitting))
        return false;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *project = qobject_cast<wndTimeLine *>(window);
        if (project && project->isVisible())
            project->closeAnswered();
    }
    QCoreApplication::exit(0);
    return false;
}

bool App::_EngineDirectCommand_Action()
{
    WindowPlacement::showInFront(*wndDirectCommand::instance());
    return false;
}

bool App::_EngineEngineManager_Action()
{
    WindowPlacement::showInFront(*wndEnginesManager::instance());
    return false;
}
