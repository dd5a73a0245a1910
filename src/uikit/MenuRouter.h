#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

// Sends a chosen menu item, by its name, along the menu chain: the control with the keyboard
// focus, then the front window, then the application object; the first handler that returns
// true ends the dispatch. It also keeps the items' enabled state current at all times, since a
// shortcut acts without its menu ever being opened.
class MenuRouter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool()>;
    using EnablingStep = std::function<void()>;

    // The shared instance, created on first use; it connects every shared menu action.
    static MenuRouter &instance();

    // The object that takes the commands whatever window is in front.
    void setApplicationObject(QObject *application);
    // Binds a handler to an item name on a control, a window or the application object; the
    // binding goes when the owner is destroyed.
    void bind(QObject *owner, const QString &name, Handler handler);
    // Binds member handlers of an object, each under its item name (`_FileSave_Action` under
    // "FileSave"), in the order given, on behalf of the owner.
    template<typename T>
    void bind(QObject *owner,
              T *object,
              std::initializer_list<std::pair<const char *, bool (T::*)()>> handlers)
    {
        for (const auto &entry : handlers) {
            bool (T::*const handler)() = entry.second;
            insert(owner, QString::fromLatin1(entry.first), [object, handler] {
                return (object->*handler)();
            });
        }
        updateEnabling();
    }
    // The menu-enabling step of a control, run after the plain enabling while it has the focus.
    void bindEnablingStep(QObject *control, EnablingStep step);

    // Offers the item to the three levels in turn; true when a handler consumed it.
    bool dispatch(const QString &name);
    // Whether a live handler for the name exists at any level.
    bool isBound(const QString &name) const;

public slots:
    // Every item with AutoEnable is enabled when some level binds its command, and disabled
    // while none does; then the focused control's enabling step runs; then the items of a
    // disabled menu are disabled with it.
    void updateEnabling();

private:
    MenuRouter();
    // The binding alone; the public binds update the enabling once they are done.
    void insert(QObject *owner, const QString &name, Handler handler);
    // Forgets the owner's bindings and enabling step once it is destroyed.
    void watch(QObject *owner);
    void forget(QObject *owner);
    bool offer(QObject *owner, const QString &name, bool &consumed);

    QPointer<QObject> m_application;
    QHash<QObject *, QHash<QString, Handler>> m_bindings;
    QHash<QObject *, EnablingStep> m_enablingSteps;
};
