#include "MenuRouter.h"

#include "mnuMain.h"
#include "platform/SharedInstance.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> &lastControl()
{
    static QPointer<QWidget> control;
    return control;
}

// The front window and its focused control. While a menu is open the menu is in front and has
// the focus, and while the keyboard walks the menu bar the bar has it: then the control that
// had the focus before counts, with its window.
QWidget *focusedControl()
{
    QWidget *focus = QApplication::focusWidget();
    const bool inMenus = QApplication::activePopupWidget() || qobject_cast<QMenuBar *>(focus)
        || qobject_cast<QMenu *>(focus);
    return inMenus ? lastControl().data() : focus;
}

QWidget *frontWindow()
{
    if (QApplication::activePopupWidget())
        return lastControl() ? lastControl()->window() : nullptr;
    return QApplication::activeWindow();
}

} // namespace

MenuRouter &MenuRouter::instance()
{
    // The application object owns the router; a new one is made if it was taken down with it.
    return *SharedInstance<MenuRouter>::get([] { return new MenuRouter; });
}

MenuRouter::MenuRouter()
    : QObject(QCoreApplication::instance())
{
    mnuMain &bar = mnuMain::instance();
    for (const QString &name : bar.itemNames()) {
        QAction *action = bar.item(name);
        // Queued, so that a command that closes the window whose menu chose it runs after the
        // menu is gone.
        connect(
            action,
            &QAction::triggered,
            this,
            [this, name] { dispatch(name); },
            Qt::QueuedConnection);
    }
    connect(&bar, &mnuMain::aboutToShowMenu, this, &MenuRouter::updateEnabling);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && !qobject_cast<QMenuBar *>(now) && !qobject_cast<QMenu *>(now))
            lastControl() = now;
        updateEnabling();
    });
    updateEnabling();
}

void MenuRouter::setApplicationObject(QObject *application)
{
    m_application = application;
}

void MenuRouter::bind(QObject *owner, const QString &name, Handler handler)
{
    insert(owner, name, std::move(handler));
    updateEnabling();
}

void MenuRouter::insert(QObject *owner, const QString &name, Handler handler)
{
    watch(owner);
    m_bindings[owner].insert(name, std::move(handler));
}

void MenuRouter::bindEnablingStep(QObject *control, EnablingStep step)
{
    watch(control);
    m_enablingSteps.insert(control, std::move(step));
    updateEnabling();
}

void MenuRouter::watch(QObject *owner)
{
    if (!m_bindings.contains(owner) && !m_enablingSteps.contains(owner))
        connect(owner, &QObject::destroyed, this, [this, owner] { forget(owner); });
}

void MenuRouter::forget(QObject *owner)
{
    m_bindings.remove(owner);
    m_enablingSteps.remove(owner);
    // Owners that go down with the application object need no new enabling: by then a menu
    // item can no longer be changed.
    if (!QCoreApplication::closingDown())
        updateEnabling();
}

bool MenuRouter::offer(QObject *owner, const QString &name, bool &consumed)
{
    const auto table = m_bindings.constFind(owner);
    if (!owner || table == m_bindings.constEnd())
        return false;
    const auto handler = table->constFind(name);
    if (handler == table->constEnd())
        return false;
    // A copy: the handler may close its own window, which removes the binding.
    const Handler run = *handler;
    consumed = run();
    return true;
}

bool MenuRouter::dispatch(const QString &name)
{
    bool consumed = false;
    QObject *const levels[] = { focusedControl(), frontWindow(), m_application.data() };
    for (QObject *level : levels) {
        if (offer(level, name, consumed) && consumed)
            break;
    }
    updateEnabling();
    return consumed;
}

bool MenuRouter::isBound(const QString &name) const
{
    for (const auto &table : m_bindings) {
        if (table.contains(name))
            return true;
    }
    return false;
}

void MenuRouter::updateEnabling()
{
    mnuMain &bar = mnuMain::instance();
    for (const mnuMain::Menu &menu : mnuMain::menus())
        bar.item(QString::fromLatin1(menu.name))->setEnabled(true);
    for (const mnuMain::Entry &entry : mnuMain::entries()) {
        QAction *action = bar.item(QString::fromLatin1(entry.name));
        if (!action)
            continue;
        // A submenu is a menu, not a command: its items say what can be chosen.
        const bool served = entry.kind == mnuMain::Kind::Submenu || isBound(action->objectName());
        action->setEnabled(entry.autoEnable && served);
    }
    if (QWidget *focus = focusedControl()) {
        const auto step = m_enablingSteps.constFind(focus);
        if (step != m_enablingSteps.constEnd())
            (*step)();
    }
    for (const mnuMain::Entry &entry : mnuMain::entries()) {
        QAction *menu = bar.item(QString::fromLatin1(entry.menu));
        QAction *action = bar.item(QString::fromLatin1(entry.name));
        if (action && menu && !menu->isEnabled())
            action->setEnabled(false);
    }
}
