#include "mnuMain.h"

#include "platform/SharedInstance.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

using Kind = mnuMain::Kind;
using Level = mnuMain::Level;

QAction *sharedAction(const char *name)
{
    return mnuMain::instance().item(QString::fromLatin1(name));
}

// Keeps a window's menu (or submenu) enabled exactly while its shared action is.
void followSharedAction(QMenu *menu, QAction *shared)
{
    menu->setEnabled(shared->isEnabled());
    QObject::connect(
        shared, &QAction::changed, menu, [menu, shared] { menu->setEnabled(shared->isEnabled()); });
}

} // namespace

const QList<mnuMain::Menu> &mnuMain::menus()
{
    static const QList<Menu> list = {
        { "FileMenu", "&File" },    { "EditMenu", "&Edit" },    { "ProjectMenu", "Project" },
        { "ElementsMenu", "Bars" }, { "EngineMenu", "Engine" }, { "WindowMenu", "Window" },
        { "Help", "Help" },
    };
    return list;
}

const QList<mnuMain::Entry> &mnuMain::entries()
{
    // clang-format off
    static const QList<Entry> list = {
        { "FileMenu", "NewProject", "New Project...", "Cmd+N", Kind::Plain, Level::App, true },
        { "FileMenu", "UntitledMenu12", "-", "", Kind::Separator, Level::None, true },
        { "FileMenu", "FileOpen", "Open...", "Cmd+O", Kind::Plain, Level::App, true },
        { "FileMenu", "FileClose", "Close", "Cmd+W", Kind::Plain, Level::Window, true },
        { "FileMenu", "FileSave", "Save", "Cmd+S", Kind::Plain, Level::Window, true },
        { "FileMenu", "FileSaveScriptAs", "Save As...", "Cmd+Shift+S", Kind::Plain, Level::None, true },
        { "FileMenu", "UntitledMenu10", "-", "", Kind::Separator, Level::None, true },
        { "FileMenu", "FileQuit", "Quit", "Cmd+Q", Kind::Quit, Level::App, true },

        { "EditMenu", "EditUndo", "Undo", "Cmd+Z", Kind::Plain, Level::Window, true },
        { "EditMenu", "UntitledMenu9", "-", "", Kind::Separator, Level::None, true },
        { "EditMenu", "EditCut", "Cut", "Cmd+X", Kind::Plain, Level::None, true },
        { "EditMenu", "EditCopy", "Copy", "Cmd+C", Kind::Plain, Level::Canvas, true },
        { "EditMenu", "EditPaste", "Paste", "Cmd+V", Kind::Plain, Level::Canvas, true },
        { "EditMenu", "EditClear", "Clear", "", Kind::Plain, Level::None, true },
        { "EditMenu", "UntitledMenu8", "-", "", Kind::Separator, Level::None, true },
        { "EditMenu", "EditSelectAll", "Select All", "Cmd+A", Kind::Plain, Level::Canvas, true },
        { "EditMenu", "UntitledMenu7", "-", "", Kind::Separator, Level::None, true },
        { "EditMenu", "EditReplace", "Script Replace...", "Cmd+F", Kind::Plain, Level::Window, true },
        { "EditMenu", "UntitledMenu6", "-", "", Kind::Separator, Level::None, true },
        { "EditMenu", "EditPreferences", "Preferences...", "", Kind::Preferences, Level::Window, true },

        { "ProjectMenu", "ProjectVideoSettings", "Video Settings...", "", Kind::Plain, Level::Window, true },
        { "ProjectMenu", "ProjectDemoSettings", "Demo Settings...", "", Kind::Plain, Level::Window, true },
        { "ProjectMenu", "ProjectLoader", "Loader...", "Cmd+L", Kind::Plain, Level::Window, true },
        { "ProjectMenu", "UntitledMenu4", "-", "", Kind::Separator, Level::None, true },
        { "ProjectMenu", "ProjectSetMarker", "Set Marker...", "", Kind::Plain, Level::None, false },

        { "ElementsMenu", "ElementsSubdivide", "Subdivide...", "", Kind::Plain, Level::Canvas, true },
        { "ElementsMenu", "UntitledMenu3", "-", "", Kind::Separator, Level::None, true },
        { "ElementsMenu", "ElementsBringStarttoMarker", "Set Start to Marker", "", Kind::Plain, Level::Canvas, true },
        { "ElementsMenu", "ElementsBringEndtoMarker", "Set End to Marker", "", Kind::Plain, Level::Canvas, true },
        { "ElementsMenu", "UntitledItem", "-", "", Kind::Separator, Level::None, true },
        { "ElementsMenu", "ElementsToggleEnable", "Toggle Enable", "Cmd+D", Kind::Plain, Level::Canvas, true },
        { "ElementsMenu", "ElementsUpdateinEngine", "Update in Engine", "Cmd+U", Kind::Plain, Level::Window, true },

        { "EngineMenu", "EngineEngineManager", "Engines Manager...", "Cmd+K", Kind::Plain, Level::App, true },
        { "EngineMenu", "EngineLaunchLocal", "Run Local Engine", "Cmd+R", Kind::Plain, Level::Window, true },
        { "EngineMenu", "UntitledSeparator", "-", "", Kind::Separator, Level::None, true },
        { "EngineMenu", "EngineDirectCommand", "Direct Command...", "", Kind::Plain, Level::App, true },

        { "WindowMenu", "WindowArrange", "Arrange", "", Kind::Submenu, Level::None, true },
        { "WindowArrange", "ArrangeDefault", "Default", "", Kind::Plain, Level::None, true },
        { "WindowMenu", "UntitledMenu1", "-", "", Kind::Separator, Level::None, true },
        { "WindowMenu", "WindowTools", "Tools Palette", "", Kind::Plain, Level::Window, true },
        { "WindowMenu", "UntitledItem", "-", "", Kind::Separator, Level::None, true },
        { "WindowMenu", "mnuPathEditor", "Path Editor...", "Cmd+E", Kind::Plain, Level::App, true },
        { "WindowMenu", "WindowTextEditor", "Text Editor...", "Cmd+T", Kind::Plain, Level::Window, true },
        { "WindowMenu", "WindowDebugTrace", "Debug Trace", "", Kind::Plain, Level::App, true },

        { "Help", "HelpOnlineHelp", "Online Help...", "Cmd+?", Kind::Plain, Level::App, true },
        { "Help", "UntitledMenu0", "-", "", Kind::Separator, Level::None, true },
        { "Help", "HelpZelmorHomePage", "Zelmor Home Page...", "", Kind::Plain, Level::App, true },
        { "Help", "HelpDefectTrackingSystem", "Defect Tracking System...", "", Kind::Plain, Level::App, true },
        { "Help", "mnuAppleAboutLumivox", "About Lumivox...", "", Kind::About, Level::App, true },
    };
    // clang-format on
    return list;
}

mnuMain &mnuMain::instance()
{
    // Lives as long as the application object, which takes it down with its children; a new
    // one is made if it is asked for after that.
    return *SharedInstance<mnuMain>::get([] { return new mnuMain; });
}

mnuMain::mnuMain()
    : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("mnuMain"));
    for (const Menu &menu : menus()) {
        auto *action = new QAction(QString::fromUtf8(menu.caption), this);
        action->setObjectName(QString::fromLatin1(menu.name));
        m_actions.insert(action->objectName(), action);
    }
    for (const Entry &entry : entries()) {
        if (entry.kind == Kind::Separator)
            continue;
        auto *action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(QKeySequence(platformShortcut(entry.shortcut)));
        // A shortcut acts in whichever window carries the bar and is active.
        action->setShortcutContext(Qt::WindowShortcut);
        if (entry.kind == Kind::Quit)
            action->setMenuRole(QAction::QuitRole);
        else if (entry.kind == Kind::Preferences)
            action->setMenuRole(QAction::PreferencesRole);
        else if (entry.kind == Kind::About)
            action->setMenuRole(QAction::AboutRole);
        else
            action->setMenuRole(QAction::NoRole);
        action->setEnabled(entry.autoEnable);
        m_actions.insert(action->objectName(), action);
    }
}

QAction *mnuMain::item(const QString &name) const
{
    return m_actions.value(name);
}

QStringList mnuMain::itemNames() const
{
    QStringList names;
    for (const Entry &entry : entries()) {
        if (entry.kind != Kind::Separator)
            names.append(QString::fromLatin1(entry.name));
    }
    return names;
}

QString mnuMain::platformShortcut(const char *shortcut)
{
    QString text = QString::fromLatin1(shortcut);
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return text;
}

QMenuBar *mnuMain::buildMenuBar(QWidget *parent) const
{
    auto *bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("mnuMain"));
    QHash<QString, QMenu *> byName;
    for (const Menu &menu : menus()) {
        QMenu *qmenu = bar->addMenu(QString::fromUtf8(menu.caption));
        qmenu->setObjectName(QString::fromLatin1(menu.name));
        followSharedAction(qmenu, item(qmenu->objectName()));
        connect(qmenu, &QMenu::aboutToShow, this, &mnuMain::aboutToShowMenu);
        byName.insert(qmenu->objectName(), qmenu);
    }
    for (const Entry &entry : entries()) {
        QMenu *parentMenu = byName.value(QString::fromLatin1(entry.menu));
        const QString name = QString::fromLatin1(entry.name);
        if (entry.kind == Kind::Separator) {
            parentMenu->addSeparator()->setObjectName(name);
        } else if (entry.kind == Kind::Submenu) {
            QMenu *submenu = parentMenu->addMenu(QString::fromUtf8(entry.caption));
            submenu->setObjectName(name);
            followSharedAction(submenu, item(name));
            byName.insert(name, submenu);
        } else {
            parentMenu->addAction(item(name));
        }
    }
    return bar;
}

QAction *ElementsMenu()
{
    return sharedAction("ElementsMenu");
}
QAction *ElementsToggleEnable()
{
    return sharedAction("ElementsToggleEnable");
}
QAction *ElementsBringEndtoMarker()
{
    return sharedAction("ElementsBringEndtoMarker");
}
QAction *ElementsBringStarttoMarker()
{
    return sharedAction("ElementsBringStarttoMarker");
}
QAction *ElementsSubdivide()
{
    return sharedAction("ElementsSubdivide");
}
QAction *EditReplace()
{
    return sharedAction("EditReplace");
}
QAction *EditPaste()
{
    return sharedAction("EditPaste");
}
QAction *EditCopy()
{
    return sharedAction("EditCopy");
}
