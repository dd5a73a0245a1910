#pragma once

#include <QObject>
#include <QString>

#include <memory>

class ProcessLock;

// The application object: the version texts and the menu commands that act whatever window is
// in front. One exists per run; start-up creates it before any window.
class App : public QObject
{
    Q_OBJECT
public:
    App();
    ~App() override;

    // The one application object; exists() tells whether start-up has made it.
    static App &instance();
    static bool exists();

    // The five version numbers joined by "."; empty until Event_Open.
    QString applicationVersion;
    // The long version text, taken at Event_Open.
    QString applicationName;

    void Event_Open();
    // Binds the application-level menu commands by item name.
    void _ApplicationAddMenuHandlers();

    // The start-up sequence: the engine folder is taken for this run, the application object
    // is made, the commands are bound and the splash opens; when the splash closes, the default
    // project opens in the first window. While another editor holds the engine folder, one box
    // says that Lumivox is already running, nothing is made or changed, and the result is
    // false: the program is to end. Where that cannot be told, the run deletes no data folder.
    static bool _Startup();

    bool _FileOpen_Action();
    bool _NewProject_Action();
    bool _HelpOnlineHelp_Action();
    bool _HelpZelmorHomePage_Action();
    bool _HelpDefectTrackingSystem_Action();
    bool _mnuAppleAboutLumivox_Action();
    bool _FileQuit_Action();
    bool _EngineDirectCommand_Action();
    bool _EngineEngineManager_Action();
    // Opens the Debug Trace window, or brings the open one to the front.
    bool _WindowDebugTrace_Action();
    // A new Path Editor on the project of the window in front (a main window or an asset
    // editor), else of the main window that was in front last; nothing without either.
    bool _mnuPathEditor_Action();

    // The five version numbers as the application's version text.
    static QString versionText(int major, int minor, int bug, int stage, int nonRelease);

private:
    // The splash's timer: old data folders go and the default project opens.
    void openDefaultProject();

    // Held for the whole run, so that a second editor started on the same engine folder
    // neither deletes nor writes this one's data folders. Null where start-up did not run.
    std::unique_ptr<ProcessLock> m_engineFolderLock;
};
