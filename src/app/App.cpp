#include "App.h"

#include "AppVersion.h"
#include "HelpLinks.h"
#include "MenuRouter.h"
#include "mnuMain.h"
#include "model/Files.h"
#include "wndAbout.h"
#include "wndLoadingScreen.h"
#include "wndTimeLine.h"

#include <QApplication>
#include <QPointer>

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

App::~App() = default;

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
    MenuRouter &router = MenuRouter::instance();
    const auto bind = [this, &router](const char *name, bool (App::*handler)()) {
        router.bind(
            this, QString::fromLatin1(name), [this, handler] { return (this->*handler)(); });
    };
    bind("HelpOnlineHelp", &App::_HelpOnlineHelp_Action);
    bind("HelpZelmorHomePage", &App::_HelpZelmorHomePage_Action);
    bind("HelpDefectTrackingSystem", &App::_HelpDefectTrackingSystem_Action);
    bind("mnuAppleAboutLumivox", &App::_mnuAppleAboutLumivox_Action);
    bind("FileQuit", &App::_FileQuit_Action);
}

void App::_Startup()
{
    auto *app = new App;
    app->Event_Open();
    app->_ApplicationAddMenuHandlers();
    // Until the first project window exists, closing the splash must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&wndLoadingScreen::instance(),
                     &wndLoadingScreen::closedByTimer,
                     app,
                     &App::openDefaultProject);
}

void App::openDefaultProject()
{
    Files::cleanDataFolders();
    auto *window = new wndTimeLine;
    window->show();
    QApplication::setQuitOnLastWindowClosed(true);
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
    wndAbout &about = wndAbout::instance();
    about.show();
    about.raise();
    about.activateWindow();
    return false;
}

bool App::_FileQuit_Action()
{
    // Every project window closes as if the user closed it, so each can ask about unsaved
    // changes; one that stays open keeps the program running.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *project = qobject_cast<wndTimeLine *>(window);
        if (project && project->isVisible() && !project->close())
            return false;
    }
    QCoreApplication::exit(0);
    return false;
}
