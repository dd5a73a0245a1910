#include "ProjectSession.h"

#include "DataFolder.h"
#include "ProjectEngineLink.h"
#include "ProjectWindow.h"
#include "model/ErrorHandler.h"
#include "model/FileTypes.h"
#include "model/Files.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "platform/AppFolders.h"

namespace {

FolderItem inApplicationFolder(const QString &name)
{
    return FolderItem(AppFolders::applicationFolder()).child(name);
}

FolderItem engineFolder(const classDemo &demo)
{
    return demo.GetEnginesFolder().child(QStringLiteral("Marovin"));
}

FolderItem repository(const classDemo &demo)
{
    return engineFolder(demo).child(QStringLiteral("Repository"));
}

} // namespace

ProjectSession::ProjectSession(ProjectWindow &window)
    : ProjectSession(window, ProjectEngineLink::engines())
{
}

ProjectSession::ProjectSession(ProjectWindow &window, ProjectEngineLink &engineLink)
    : m_window(window)
    , m_engineLink(engineLink)
    , m_demo(std::make_shared<classDemo>())
{
}

void ProjectSession::setDefaultSettings(classDemo &demo)
{
    demo.demoStartTime = 0.0f;
    demo.demoEndTime = 20.0f;
    demo.SetVideoFullScreen(false);
    demo.SetVideoPanoramic(true);
    demo.SetVideoScreenWidth(640);
    demo.SetVideoScreenHeight(480);
    demo.SetVideoRTTWidth(10);
    demo.SetVideoRTTHeight(9);
    demo.SetVideoTextureDetail(5);
    demo.SetDemoName(QStringLiteral("Untitled Project"));
    demo.SetDemoLoopMode(true);
}

void ProjectSession::setDefaultLoadingScreen(classDemo &demo)
{
    demo.SetLoaderBarCoords(0.42f, 0.29f, 0.61f, 0.33f);
    demo.SetLoaderBarColor(0.2f, 0.2f, 0.5f);
    demo.SetLoaderInitialGraphic(QStringLiteral("loadingfront.jpg"));
    demo.SetLoaderFinalGraphic(QStringLiteral("loadingback.jpg"));
}

void ProjectSession::init()
{
    auto demo = std::make_shared<classDemo>();
    setDefaultSettings(*demo);
    demo->SetProjectFolder(inApplicationFolder(QStringLiteral("my project")));
    demo->SetPoolFolder(demo->GetProjectFolder().child(QStringLiteral("pool")));
    demo->SetEnginesFolder(inApplicationFolder(QStringLiteral("Engines")));
    demo->engineType = QStringLiteral("VQK");

    // The name is the project's own from now on; the folder itself is made again by loading,
    // or replaced by the active one for a new project.
    demo->SetDataFolder(
        engineFolder(*demo).child(QStringLiteral("data_") + m_engineLink.getHash()));
    if (demo->GetDataFolder().count() > 0)
        Files::deleteFolder(demo->GetDataFolder());

    m_demo = demo;
    m_engineLink.init(m_demo);
    m_window.initTimeline(m_demo);
    m_window.initFileList(m_demo);
    m_window.setVisible(true);
}

bool ProjectSession::NewProject(const FolderItem &chosen)
{
    // The chosen folder is used as it is, whatever it holds: a project is added to it, and
    // nothing in it is ever deleted. Chosen through a link, it is the folder the link names.
    const FolderItem folder = chosen.resolved();
    if (folder.isNull() || (folder.exists() && !folder.isDirectory())) {
        ErrorHandler::RaiseError(QStringLiteral("A project cannot be created in '") + folder.name()
                                     + QStringLiteral("'"),
                                 QStringLiteral("Please choose a folder."));
        return false;
    }
    init();
    classDemo &demo = *m_demo;
    demo.CleanProject();
    demo.SetProjectFolder(folder);
    // The file is known by its extension, so that opening it again finds its folders.
    demo.projectFileName = QStringLiteral("Project.") + QLatin1String(FileTypes::ProjectExtension);
    if (!folder.exists())
        folder.createAsFolder();
    const FolderItem pool = folder.child(QStringLiteral("pool"));
    pool.createAsFolder();
    demo.SetPoolFolder(pool);

    // The project's own data folder becomes the active one; a project that held "data" keeps
    // its files, under a number of its own. A project that cannot take "data" (the box says
    // why) is made all the same, on its own number, as a project not yet run.
    demo.SetDataFolder(demo.GetDataFolder());
    m_engineLink.activateDemo(m_demo);

    const FolderItem starter = repository(demo);
    Files::CopyFileOrFolder(starter.child(QStringLiteral("loadingfront.jpg")), pool, QString());
    Files::CopyFileOrFolder(starter.child(QStringLiteral("loadingback.jpg")), pool, QString());
    setDefaultLoadingScreen(demo);
    for (const QString &kind : { QStringLiteral("cameras"), QStringLiteral("paths") }) {
        const FolderItem target = pool.child(kind);
        target.createAsFolder();
        const QString name
            = kind == u"cameras" ? QStringLiteral("default.cam") : QStringLiteral("default.pth");
        Files::CopyFileOrFolder(starter.child(kind).child(name), target, QString());
    }

    const bool configured = configure(false);
    m_window.Explore(demo.GetPoolFolder());
    m_window.setVisible(true);
    return configured;
}

bool ProjectSession::LoadProject(const FolderItem &file)
{
    if (file.isNull())
        return false;
    classDemo &demo = *m_demo;
    // The whole file is read and checked before anything changes: a damaged file leaves the
    // project, its data folder and the window as they were.
    const ProjectFile::ReadResult read = ProjectFile::load(file.absolutePath(), demo);
    if (!read.ok) {
        ErrorHandler::RaiseError(QStringLiteral("The project file '") + file.name()
                                     + QStringLiteral("' could not be opened"),
                                 read.error);
        return false;
    }

    const FolderItem data = demo.GetDataFolder();
    Files::deleteFolder(data);
    data.createAsFolder();
    data.child(QStringLiteral("pool")).createAsFolder();
    demo.projectFileName = file.name();
    showTitle();
    if (file.name().endsWith(u'.' + QLatin1String(FileTypes::ProjectExtension), Files::NameCase)) {
        demo.SetProjectFolder(file.parent());
        demo.SetPoolFolder(file.parent().child(QStringLiteral("pool")).resolved());
    }

    QStringList failedCopies;
    for (const QString &entry : read.usedPoolFiles) {
        const FolderItem source = demo.GetPoolFolderItem(entry);
        if (source.isNull() || !source.exists())
            continue;
        const FolderItem destination
            = Files::GetForcedFolderItem(data.child(QStringLiteral("pool")), entry);
        if (!destination.isNull())
            failedCopies += Files::CopyFileOrFolder(source, destination, QString());
    }

    // Engine files that could not be written are said; the project is the file's all the same.
    configure(true, failedCopies);
    m_window.refresh();
    m_window.Explore(demo.GetPoolFolder());
    m_window.setVisible(true);
    return true;
}

bool ProjectSession::SaveProject()
{
    const classDemo &demo = *m_demo;
    const FolderItem file = demo.GetProjectFolder().child(demo.GetProjectFileName());
    QString error;
    if (ProjectFile::save(demo, file.absolutePath(), &error)) {
        // A new project has a file from now on, and is named by it as a loaded one is.
        showTitle();
        return true;
    }
    ErrorHandler::RaiseError(QStringLiteral("The project could not be saved to '")
                                 + file.absolutePath() + QStringLiteral("'"),
                             error + QStringLiteral("\nThe file that was there is unchanged."));
    return false;
}

void ProjectSession::showTitle()
{
    m_window.setTitle(m_demo->GetDemoName() + QStringLiteral(" (") + m_demo->GetProjectFileName()
                      + u')');
}

// The engine files of a new or loaded project. A file that could not be written would leave
// the engine playing something else than the project shows, so the user hears of it.
bool ProjectSession::configure(bool withScripts, QStringList failures)
{
    DataFolder::CreateConfiguration(*m_demo, &failures);
    if (withScripts)
        DataFolder::GenerateScripts(*m_demo, &failures);
    return DataFolder::reportUnwritten(failures);
}
