#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenuBar;
class QWidget;

// The program's one set of menu commands: one QAction per item name, with its caption and
// shortcut, shared by every window that carries a menu bar, so that an item enabled or
// disabled anywhere is so everywhere. It holds no command code: MenuRouter binds and
// dispatches the commands by item name.
class mnuMain : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Plain, Separator, Submenu, Quit, Preferences, About };

    struct Entry
    {
        const char *menu; // the name of the menu (or submenu) that holds the item
        const char *name;
        const char *caption;
        const char *shortcut; // "Cmd+..." as the table gives it; empty for none
        Kind kind;
        bool autoEnable;
    };
    struct Menu
    {
        const char *name;
        const char *caption;
    };

    // The seven menus in their order, and every item in menu order.
    static const QList<Menu> &menus();
    static const QList<Entry> &entries();

    // The shared instance, built on first use.
    static mnuMain &instance();

    // The shared action of an item or of a menu, by name; null for an unknown name and for
    // separators, which have no shared action.
    QAction *item(const QString &name) const;
    // A new menu bar for a window, built from the shared actions: each window owns its own bar,
    // and a menu follows the enabled state of its menu's shared action.
    QMenuBar *buildMenuBar(QWidget *parent) const;
    // The names of every item that is not a separator, in menu order.
    QStringList itemNames() const;

    // "Cmd+Shift+S" as the platform's key sequence text ("Ctrl+Shift+S").
    static QString platformShortcut(const char *shortcut);

signals:
    // A menu of a window's bar is about to be shown; the router brings the enabling up to date.
    void aboutToShowMenu();

private:
    mnuMain();

    QHash<QString, QAction *> m_actions;
};

// The item accessors through which the timeline canvas's enabling step reaches its items.
QAction *ElementsMenu();
QAction *ElementsToggleEnable();
QAction *ElementsBringEndtoMarker();
QAction *ElementsBringStarttoMarker();
QAction *ElementsSubdivide();
QAction *EditReplace();
QAction *EditPaste();
QAction *EditCopy();
