/*
 * Holds the program's one set of menu actions and builds a menu bar from them for any window that
 * asks. Two static tables give the top menus and, in order, each item with its menu, caption,
 * shortcut, kind and starting enabled state. The constructor turns each menu and each
 * non-separator item into a QAction kept by name. buildMenuBar lays out menus, submenus and
 * separators from the same tables and adds those shared actions, so a change to one action shows
 * in every bar.
 */
#include "mnuMain.h"

#include "platform/SharedInstance.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

using Kind = mnuMain::Kind;

// Goes through instance(), so the shared actions exist from the first call; an unknown name gives
// a null pointer.
QAction *sharedAction(const char *name)
{
    return mnuMain::instance().item(QString::fromLatin1(name));
}

// Keeps a window's menu (or submenu) enabled exactly while its shared action is.
void followSharedAction(QMenu *menu, QAction *shared)
{
    // Set once here, because changed only fires on later changes. The menu, as context object,
    // drops the connection when it is destroyed.
    menu->setEnabled(shared->isEnabled());
    QObject::connect(
        shared, &QAction::changed, menu, [menu, shared] { menu->setEnabled(shared->isEnabled()); });
}

} // namespace

const QList<mnuMain::Menu> &mnuMain::menus()
{
    // Built on the first call and kept from then on. Each name here must match an entry's menu
    // field, and the ampersand marks a keyboard mnemonic.
    static const QList<Menu> list = {
        { "FileMenu", "&File" },    { "EditMenu", "&Edit" },    { "ProjectMenu", "Project" },
        { "ElementsMenu", "Bars" }, { "EngineMenu", "Engine" }, { "WindowMenu", "Window" },
        { "Help", "Help" },
    };
    return list;
}

// Rows run in menu order. A submenu's row must come before its own items' rows, since buildMenuBar
// finds a parent only among the menus already made; this is how ArrangeDefault lands in the
// Arrange submenu. Separator names may repeat, as separators get no action. The last field is the
// enabled state an action starts with, so Set Marker starts greyed.
const QList<mnuMain::Entry> &mnuMain::entries()
{
    // clang-format off
    static const QList<Entry> list = {
        { "FileMenu", "NewProject", "New Project...", "Cmd+N", Kind::Plain, true },
        { "FileMenu", "UntitledMenu12", "-", "", Kind::Separator, true },
        { "FileMenu", "FileOpen", "Open...", "Cmd+O", Kind::Plain, true },
        { "FileMenu", "FileClose", "Close", "Cmd+W", Kind::Plain, true },
        { "FileMenu", "FileSave", "Save", "Cmd+S", Kind::Plain, true },
        { "FileMenu", "FileSaveScriptAs", "Save As...", "Cmd+Shift+S", Kind::Plain, true },
        { "FileMenu", "UntitledMenu10", "-", "", Kind::Separator, true },
        { "FileMenu", "FileQuit", "Quit", "Cmd+Q", Kind::Quit, true },

        { "EditMenu", "EditUndo", "Undo", "Cmd+Z", Kind::Plain, true },
        { "EditMenu", "UntitledMenu9", "-", "", Kind::Separator, true },
        { "EditMenu", "EditCut", "Cut", "Cmd+X", Kind::Plain, true },
        { "EditMenu", "EditCopy", "Copy", "Cmd+C", Kind::Plain, true },
        { "EditMenu", "EditPaste", "Paste", "Cmd+V", Kind::Plain, true },
        { "EditMenu", "EditClear", "Clear", "", Kind::Plain, true },
        { "EditMenu", "UntitledMenu8", "-", "", Kind::Separator, true },
        { "EditMenu", "EditSelectAll", "Select All", "Cmd+A", Kind::Plain, true },
        { "EditMenu", "UntitledMenu7", "-", "", Kind::Separator, true },
        { "EditMenu", "EditReplace", "Script Replace...", "Cmd+F", Kind::Plain, true },
        { "EditMenu", "UntitledMenu6", "-", "", Kind::Separator, true },
        { "EditMenu", "EditPreferences", "Preferences...", "", Kind::Preferences, true },

        { "ProjectMenu", "ProjectVideoSettings", "Video Settings...", "", Kind::Plain, true },
        { "ProjectMenu", "ProjectDemoSettings", "Demo Settings...", "", Kind::Plain, true },
        { "ProjectMenu", "ProjectLoader", "Loader...", "Cmd+L", Kind::Plain, true },
        { "ProjectMenu", "UntitledMenu4", "-", "", Kind::Separator, true },
        { "ProjectMenu", "ProjectSetMarker", "Set Marker...", "", Kind::Plain, false },

        { "ElementsMenu", "ElementsSubdivide", "Subdivide...", "", Kind::Plain, true },
        { "ElementsMenu", "UntitledMenu3", "-", "", Kind::Separator, true },
        { "ElementsMenu", "ElementsBringStarttoMarker", "Set Start to Marker", "", Kind::Plain, true },
        { "ElementsMenu", "ElementsBringEndtoMarker", "Set End to Marker", "", Kind::Plain, true },
        { "ElementsMenu", "UntitledItem", "-", "", Kind::Separator, true },
        { "ElementsMenu", "ElementsToggleEnable", "Toggle Enable", "Cmd+D", Kind::Plain, true },
        { "ElementsMenu", "ElementsUpdateinEngine", "Update in Engine", "Cmd+U", Kind::Plain, true },

        { "EngineMenu", "EngineEngineManager", "Engines Manager...", "Cmd+K", Kind::Plain, true },
        { "EngineMenu", "EngineLaunchLocal", "Run Local Engine", "Cmd+R", Kind::Plain, true },
        { "EngineMenu", "UntitledSeparator", "-", "", Kind::Separator, true },
        { "EngineMenu", "EngineDirectCommand", "Direct Command...", "", Kind::Plain, true },

        { "WindowMenu", "WindowArrange", "Arrange", "", Kind::Submenu, true },
        { "WindowArrange", "ArrangeDefault", "Default", "", Kind::Plain, true },
        { "WindowMenu", "UntitledMenu1", "-", "", Kind::Separator, true },
        { "WindowMenu", "WindowTools", "Tools Palette", "", Kind::Plain, true },
        { "WindowMenu", "UntitledItem", "-", "", Kind::Separator, true },
        { "WindowMenu", "mnuPathEditor", "Path Editor...", "Cmd+E", Kind::Plain, true },
        { "WindowMenu", "WindowTextEditor", "Text Editor...", "Cmd+T", Kind::Plain, true },
        { "WindowMenu", "WindowDebugTrace", "Debug Trace", "", Kind::Plain, true },

        { "Help", "HelpOnlineHelp", "Online Help...", "Cmd+?", Kind::Plain, true },
        { "Help", "UntitledMenu0", "-", "", Kind::Separator, true },
        { "Help", "HelpZelmorHomePage", "Zelmor Home Page...", "", Kind::Plain, true },
        { "Help", "HelpDefectTrackingSystem", "Defect Tracking System...", "", Kind::Plain, true },
        { "Help", "mnuAppleAboutLumivox", "About Lumivox...", "", Kind::About, true },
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

// Parented to the application object, so the actions go with it. Top menus get actions too, whose
// enabled state followSharedAction mirrors onto each bar's menus.
mnuMain::mnuMain()
    : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("mnuMain"));
    for (const Menu &menu : menus()) {
        auto *action = new QAction(QString::fromUtf8(menu.caption), this);
        action->setObjectName(QString::fromLatin1(menu.name));
        m_actions.insert(action->objectName(), action);
    }
    // Separators get no action, so a repeated separator name never replaces one; QHash::insert
    // keeps only the last action for a repeated name.
    for (const Entry &entry : entries()) {
        if (entry.kind == Kind::Separator)
            continue;
        auto *action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        // An empty shortcut text gives an empty key sequence, that is, no shortcut.
        action->setShortcut(QKeySequence(platformShortcut(entry.shortcut)));
        // A shortcut acts in whichever window carries the bar and is active.
        action->setShortcutContext(Qt::WindowShortcut);
        // These roles let Qt move Quit, Preferences and About to where the platform puts them;
        // NoRole stops Qt from moving any other item because of its caption.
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

// A null pointer for a name with no action, such as a separator's.
QAction *mnuMain::item(const QString &name) const
{
    return m_actions.value(name);
}

// In table order, submenus included, with top menus and separators left out.
QStringList mnuMain::itemNames() const
{
    QStringList names;
    for (const Entry &entry : entries()) {
        if (entry.kind != Kind::Separator)
            names.append(QString::fromLatin1(entry.name));
    }
    return names;
}

// Replaces every "Cmd+", so "Cmd+Shift+S" becomes "Ctrl+Shift+S"; Qt reads Ctrl as the Command key
// on macOS.
QString mnuMain::platformShortcut(const char *shortcut)
{
    QString text = QString::fromLatin1(shortcut);
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return text;
}

QMenuBar *mnuMain::buildMenuBar(QWidget *parent) const
{
    // Each call makes a new bar owned by the parent, but the actions placed in it are the shared
    // ones.
    auto *bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("mnuMain"));
    // Maps top menu names, then submenu names as they are made, to the menus of this bar alone.
    QHash<QString, QMenu *> byName;
    for (const Menu &menu : menus()) {
        QMenu *qmenu = bar->addMenu(QString::fromUtf8(menu.caption));
        qmenu->setObjectName(QString::fromLatin1(menu.name));
        followSharedAction(qmenu, item(qmenu->objectName()));
        // Every top menu reaches aboutToShowMenu on the one shared object just before it opens.
        connect(qmenu, &QMenu::aboutToShow, this, &mnuMain::aboutToShowMenu);
        byName.insert(qmenu->objectName(), qmenu);
    }
    for (const Entry &entry : entries()) {
        // Null if the entry's menu was not built yet, which the table's order keeps from
        // happening.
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
            // A menu does not take ownership of an action added this way, so the action stays with
            // the shared object when the bar is destroyed.
            parentMenu->addAction(item(name));
        }
    }
    return bar;
}

// Each of these returns the shared action of the same name through instance(), so the whole set is
// made on first use.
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
