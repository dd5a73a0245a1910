/*
 * Checks the menu bar that mnuMain builds for a window against a fixed table of seven menus with
 * their item names, captions and shortcuts. It also checks that bars built for several windows
 * hold the same shared QAction objects, and that those actions carry the platform menu roles.
 * shownMenu flattens a menu into text lines, so one comparison covers order, separators, submenus
 * and shortcuts.
 */
#include "uikit/MenuRouter.h"
#include "uikit/mnuMain.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One line per item as the window's bar shows it: name, caption, shortcut; "-" for separators.
QStringList shownMenu(QMenu *menu)
{
    // Recurses into submenus: a submenu becomes one line of its object name, caption and '>',
    // followed by its own lines joined by ';', as in
    // WindowArrange|Arrange>ArrangeDefault|Default|. An item with no shortcut ends in '|', because
    // an empty QKeySequence gives an empty string.
    QStringList lines;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines.append(QStringLiteral("-"));
        } else if (action->menu()) {
            lines.append(action->menu()->objectName() + QLatin1Char('|') + action->text()
                         + QLatin1Char('>') + shownMenu(action->menu()).join(QLatin1Char(';')));
        } else {
            lines.append(action->objectName() + QLatin1Char('|') + action->text() + QLatin1Char('|')
                         + action->shortcut().toString());
        }
    }
    return lines;
}

TEST(MenuBar, ShowsTheSevenMenusWithTheirItemsCaptionsAndShortcuts)
{
    struct Case
    {
        const char *name;
        const char *caption;
        QStringList items;
    };
    const Case cases[] = {
        { "FileMenu",
          "&File",
          { "NewProject|New Project...|Ctrl+N",
            "-",
            "FileOpen|Open...|Ctrl+O",
            "FileClose|Close|Ctrl+W",
            "FileSave|Save|Ctrl+S",
            "FileSaveScriptAs|Save As...|Ctrl+Shift+S",
            "-",
            "FileQuit|Quit|Ctrl+Q" } },
        { "EditMenu",
          "&Edit",
          { "EditUndo|Undo|Ctrl+Z",
            "-",
            "EditCut|Cut|Ctrl+X",
            "EditCopy|Copy|Ctrl+C",
            "EditPaste|Paste|Ctrl+V",
            "EditClear|Clear|",
            "-",
            "EditSelectAll|Select All|Ctrl+A",
            "-",
            "EditReplace|Script Replace...|Ctrl+F",
            "-",
            "EditPreferences|Preferences...|" } },
        { "ProjectMenu",
          "Project",
          { "ProjectVideoSettings|Video Settings...|",
            "ProjectDemoSettings|Demo Settings...|",
            "ProjectLoader|Loader...|Ctrl+L",
            "-",
            "ProjectSetMarker|Set Marker...|" } },
        { "ElementsMenu",
          "Bars",
          { "ElementsSubdivide|Subdivide...|",
            "-",
            "ElementsBringStarttoMarker|Set Start to Marker|",
            "ElementsBringEndtoMarker|Set End to Marker|",
            "-",
            "ElementsToggleEnable|Toggle Enable|Ctrl+D",
            "ElementsUpdateinEngine|Update in Engine|Ctrl+U" } },
        { "EngineMenu",
          "Engine",
          { "EngineEngineManager|Engines Manager...|Ctrl+K",
            "EngineLaunchLocal|Run Local Engine|Ctrl+R",
            "-",
            "EngineDirectCommand|Direct Command...|" } },
        { "WindowMenu",
          "Window",
          { "WindowArrange|Arrange>ArrangeDefault|Default|",
            "-",
            "WindowTools|Tools Palette|",
            "-",
            "mnuPathEditor|Path Editor...|Ctrl+E",
            "WindowTextEditor|Text Editor...|Ctrl+T",
            "WindowDebugTrace|Debug Trace|" } },
        { "Help",
          "Help",
          { "HelpOnlineHelp|Online Help...|Ctrl+?",
            "-",
            "HelpZelmorHomePage|Zelmor Home Page...|",
            "HelpDefectTrackingSystem|Defect Tracking System...|",
            "mnuAppleAboutLumivox|About Lumivox...|" } },
    };
    QMainWindow window;
    QMenuBar *bar = mnuMain::instance().buildMenuBar(&window);
    const QList<QAction *> menus = bar->actions();
    // The bar's top-level actions are taken in order, so the menus must appear in the order of
    // cases.
    ASSERT_EQ(menus.size(), int(std::size(cases)));
    for (int i = 0; i < menus.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        QMenu *menu = menus[i]->menu();
        ASSERT_NE(menu, nullptr);
        // Menus are identified by object name, not by caption; the File caption carries an &
        // mnemonic marker, while no item caption in the table does.
        EXPECT_EQ(menu->objectName(), QLatin1String(c.name));
        EXPECT_EQ(menu->title(), QLatin1String(c.caption));
        EXPECT_EQ(shownMenu(menu), c.items);
    }
}

TEST(MenuBar, EveryWindowsBarSharesTheSameActions)
{
    QMainWindow first, second;
    QMenuBar *a = mnuMain::instance().buildMenuBar(&first);
    QMenuBar *b = mnuMain::instance().buildMenuBar(&second);
    // item looks the action up by object name in the shared instance; the same pointer must sit in
    // both windows' File menus.
    QAction *save = mnuMain::instance().item(QStringLiteral("FileSave"));
    EXPECT_TRUE(a->actions().first()->menu()->actions().contains(save));
    EXPECT_TRUE(b->actions().first()->menu()->actions().contains(save));
    // The free functions EditCopy and ElementsMenu return the same objects that item finds by
    // name.
    EXPECT_EQ(EditCopy(), mnuMain::instance().item(QStringLiteral("EditCopy")));
    EXPECT_EQ(ElementsMenu(), mnuMain::instance().item(QStringLiteral("ElementsMenu")));
}

TEST(MenuBar, TheSpecialItemsKeepTheirNamesAndGetThePlatformRoles)
{
    // QuitRole, PreferencesRole and AboutRole let Qt move these items into the application menu on
    // macOS; NoRole keeps FileSave where the table puts it.
    EXPECT_EQ(mnuMain::instance().item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
    EXPECT_EQ(mnuMain::instance().item(QStringLiteral("EditPreferences"))->menuRole(),
              QAction::PreferencesRole);
    EXPECT_EQ(mnuMain::instance().item(QStringLiteral("mnuAppleAboutLumivox"))->menuRole(),
              QAction::AboutRole);
    EXPECT_EQ(mnuMain::instance().item(QStringLiteral("FileSave"))->menuRole(), QAction::NoRole);
}

TEST(MenuBar, AWindowsMenuFollowsItsSharedMenuAction)
{
    QMainWindow window;
    QMenuBar *bar = mnuMain::instance().buildMenuBar(&window);
    QMenu *bars = bar->findChild<QMenu *>(QStringLiteral("ElementsMenu"));
    ASSERT_NE(bars, nullptr);
    // Disabling the shared menu action disables the QMenu in this window's bar.
    ElementsMenu()->setEnabled(false);
    EXPECT_FALSE(bars->isEnabled());
    ElementsMenu()->setEnabled(true);
    EXPECT_TRUE(bars->isEnabled());
    // ElementsMenu was set by hand on an action that outlives this test, so updateEnabling applies
    // the router's rules to it again.
    MenuRouter::instance().updateEnabling();
}

} // namespace
