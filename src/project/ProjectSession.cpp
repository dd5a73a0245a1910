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

#include <QFileInfo>

#include <utility>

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

// What holds a name where a project file must go, when it is not a plain file; empty otherwise.
QString notAPlainFile(const FolderItem &item)
{
    const QFileInfo info(item.absolutePath());
    if (info.isSymLink())
        return QStringLiteral("a link");
    if (info.isDir())
        return QStringLiteral("a folder");
    if (info.exists() && !info.isFile())
        return QStringLiteral("a pipe, a device or a socket");
    return {};
}

// The names of the project files directly inside the folder, in name order.
QStringList projectFilesIn(const FolderItem &folder)
{
    QStringList names;
    for (const FolderItem &item : folder.items()) {
        // A link to a project file is one too; a folder of that name is not.
        if (!QFileInfo(item.absolutePath()).isDir()
            && item.name().endsWith(u'.' + QLatin1String(FileTypes::ProjectExtension),
                                    Files::NameCase))
            names.append(u'\'' + item.name() + u'\'');
    }
    return names;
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

ProjectSession::~ProjectSession()
{
    if (m_open)
        m_engineLink.projectClosed(*m_demo);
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

    // The name is the project's own from now on. Setting it makes the folder, which goes again
    // until loading makes it anew or a new project takes the active one in its place: nothing
    // lay at the name before, so what is there is this editor's to delete.
    demo->SetDataFolder(
        Files::freeDataFolder(engineFolder(*demo), [this] { return m_engineLink.getHash(); }));
    Files::deleteFolder(demo->GetDataFolder());

    // The window's project is replaced: the one it had is no longer open.
    if (std::exchange(m_open, true))
        m_engineLink.projectClosed(*m_demo);
    m_demo = demo;
    m_fileBytes = {};
    m_engineLink.init(m_demo);
    m_window.initTimeline(m_demo);
    m_window.initFileList(m_demo);
    m_window.setVisible(true);
}

bool ProjectSession::acceptsNewProject(const FolderItem &chosen)
{
    const FolderItem folder = chosen.realPlace();
    const auto refuse = [&](const QString &why) {
        ErrorHandler::RaiseError(QStringLiteral("A project cannot be created in '") + folder.name()
                                     + QStringLiteral("'"),
                                 why);
        return false;
    };
    if (folder.isNull() || (folder.exists() && !folder.isDirectory()))
        return refuse(QStringLiteral("Please choose a folder."));
    // The editor empties such a folder when its project is run or closed, and deletes it at
    // start-up: a project saved there would be lost without a word.
    if (const FolderItem data = Files::dataFolderAround(folder); !data.isNull())
        return refuse(Files::inDataFolder(data, QStringLiteral("a project"))
                      + QStringLiteral("Please choose a folder outside it."));
    const FolderItem projectFile = folder.child(projectFileName());
    if (const QString kind = notAPlainFile(projectFile); !kind.isEmpty())
        return refuse(QStringLiteral("The project is saved as '") + projectFile.name()
                      + QStringLiteral("', and ") + kind
                      + QStringLiteral(" of that name is there: the project could never be "
                                       "saved.\nPlease choose another folder."));
    if (const QStringList projects = projectFilesIn(folder); !projects.isEmpty())
        return refuse(QStringLiteral("The folder holds a project already: ")
                      + projects.join(QStringLiteral(", "))
                      + QStringLiteral(".\nOpen it with File > Open, or choose another folder."));
    return true;
}

bool ProjectSession::acceptsProjectFile(const FolderItem &file)
{
    // The file's folder as named becomes the project folder with its pool, and the file itself
    // is where saving writes, through a link too: neither may be one that the editor deletes.
    const FolderItem data = Files::dataFolderHolding(file);
    if (data.isNull())
        return true;
    ErrorHandler::RaiseError(QStringLiteral("The project file '") + file.name()
                                 + QStringLiteral("' cannot be opened where it lies"),
                             Files::inDataFolder(data, QStringLiteral("a project"))
                                 + QStringLiteral("Please copy the project folder to another "
                                                  "place and open it from there."));
    return false;
}

bool ProjectSession::NewProject(const FolderItem &chosen)
{
    // The chosen folder is used as it is, whatever else it holds: a project is added to it, and
    // nothing in it is ever deleted or replaced. Chosen through a link, it is the folder the
    // link names.
    if (!acceptsNewProject(chosen))
        return false;
    const FolderItem folder = chosen.realPlace();
    init();
    classDemo &demo = *m_demo;
    demo.CleanProject();
    demo.SetProjectFolder(folder);
    demo.projectFileName = projectFileName();
    const FolderItem pool = folder.child(QStringLiteral("pool"));
    demo.SetPoolFolder(pool);

    // The project's own data folder becomes the active one; a project that held "data" keeps
    // its files, under a number of its own. A project that cannot take "data" (the box says
    // why) is made all the same, on its own number, as a project not yet run.
    demo.SetDataFolder(demo.GetDataFolder());
    m_engineLink.activateDemo(m_demo);

    // What the folder holds under a starter file's name is the user's: it stays, and the
    // project uses it as it would the starter file. Nothing is tried below a folder that could
    // not be made.
    QStringList starterFailures;
    const FolderItem starter = repository(demo);
    const auto addStarter = [&](const FolderItem &source, const FolderItem &into) {
        if (Files::makeFolder(into, starterFailures) && !into.child(source.name()).exists())
            starterFailures += Files::CopyFileOrFolder(source, into, QString());
    };
    if (Files::makeFolder(pool, starterFailures)) {
        addStarter(starter.child(QStringLiteral("loadingfront.jpg")), pool);
        addStarter(starter.child(QStringLiteral("loadingback.jpg")), pool);
        addStarter(starter.child(QStringLiteral("cameras")).child(QStringLiteral("default.cam")),
                   pool.child(QStringLiteral("cameras")));
        addStarter(starter.child(QStringLiteral("paths")).child(QStringLiteral("default.pth")),
                   pool.child(QStringLiteral("paths")));
    }
    setDefaultLoadingScreen(demo);

    const QStringList engineFailures = configure(false);
    m_window.Explore(demo.GetPoolFolder());
    m_window.setVisible(true);
    if (starterFailures.isEmpty())
        return DataFolder::reportUnwritten(engineFailures);
    Files::reportUnwritten(engineFailures.isEmpty()
                               ? QStringLiteral("The starter files could not be copied into the "
                                                "new project")
                               : QStringLiteral("The starter files and the engine files could "
                                                "not be written"),
                           starterFailures + engineFailures);
    return false;
}

bool ProjectSession::LoadProject(const FolderItem &file)
{
    if (file.isNull() || !acceptsProjectFile(file))
        return false;
    classDemo &demo = *m_demo;
    // The whole file is read and checked before anything changes: a damaged file leaves the
    // project, its data folder and the window as they were.
    QByteArray bytes;
    const ProjectFile::ReadResult read = ProjectFile::load(file.absolutePath(), demo, &bytes);
    if (!read.ok) {
        ErrorHandler::RaiseError(QStringLiteral("The project file '") + file.name()
                                     + QStringLiteral("' could not be opened"),
                                 read.error);
        return false;
    }

    const FolderItem data = demo.GetDataFolder();
    Files::deleteDataFolder(data);
    demo.projectFileName = file.name();
    showTitle();
    if (file.name().endsWith(u'.' + QLatin1String(FileTypes::ProjectExtension), Files::NameCase)) {
        demo.SetProjectFolder(file.parent());
        demo.SetPoolFolder(file.parent().child(QStringLiteral("pool")).resolved());
    }
    // An undo snapshot is read from elsewhere, and what is known of the project file stays.
    if (file.isSameItem(projectFile()))
        m_fileBytes = KnownBytes(bytes);

    // A data folder that could not be made is said once, with its reason, and nothing below it
    // is tried.
    QStringList failures;
    const FolderItem dataPool = data.child(QStringLiteral("pool"));
    if (Files::makeFolder(dataPool, failures)) {
        for (const QString &entry : read.usedPoolFiles) {
            const FolderItem source = demo.GetPoolFolderItem(entry);
            if (source.isNull() || !source.exists())
                continue;
            QString why;
            const FolderItem destination = Files::GetForcedFolderItem(dataPool, entry, &why);
            if (!destination.isNull())
                failures += Files::CopyFileOrFolder(source, destination, QString());
            else if (!why.isEmpty())
                failures.append(why);
        }
    }

    // Engine files that could not be written are said; the project is the file's all the same.
    DataFolder::reportUnwritten(failures + configure(true));
    m_window.refresh();
    m_window.Explore(demo.GetPoolFolder());
    m_window.setVisible(true);
    return true;
}

bool ProjectSession::SaveProject()
{
    const classDemo &demo = *m_demo;
    const FolderItem file = projectFile();
    if (!mayWriteOver(file))
        return false;
    QString error;
    QByteArray written;
    if (ProjectFile::save(demo, file.absolutePath(), &error, &written)) {
        m_fileBytes = KnownBytes(written);
        // A new project has a file from now on, and is named by it as a loaded one is.
        showTitle();
        return true;
    }
    ErrorHandler::RaiseError(QStringLiteral("The project could not be saved to '")
                                 + file.absolutePath() + QStringLiteral("'"),
                             error + QStringLiteral("\nThe file that was there is unchanged."));
    return false;
}

FolderItem ProjectSession::projectFile() const
{
    return m_demo->GetProjectFolder().child(m_demo->GetProjectFileName());
}

// A project not yet saved may find its name taken since it was made, and a saved or opened one
// its file changed since, by another window's project or another program: what is there then is
// not this project's to replace unasked.
bool ProjectSession::mayWriteOver(const FolderItem &file) const
{
    return m_fileBytes.mayWriteOver(file,
                                    ProjectFile::MaxBytes,
                                    { QStringLiteral("this project was opened or saved"),
                                      QStringLiteral("this project was made"),
                                      QStringLiteral("this project") });
}

void ProjectSession::showTitle()
{
    m_window.setTitle(m_demo->GetDemoName() + QStringLiteral(" (") + m_demo->GetProjectFileName()
                      + u')');
}

QString ProjectSession::projectFileName()
{
    // The file is known by its extension, so that opening it again finds its folders.
    return QStringLiteral("Project.") + QLatin1String(FileTypes::ProjectExtension);
}

QStringList ProjectSession::configure(bool withScripts) const
{
    QStringList failures;
    DataFolder::CreateConfiguration(*m_demo, &failures);
    // A data folder that could not be made holds no section script either: its own reason,
    // said once, is why.
    if (withScripts && m_demo->GetDataFolder().isDirectory())
        DataFolder::GenerateScripts(*m_demo, &failures);
    return failures;
}
