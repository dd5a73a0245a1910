/*
 * Keeps the process-wide dialog state: the installed Dialogs, or a headless fallback while none is
 * installed, and the window of the innermost live Parent. Parents nest like a stack, each saving
 * the window before it and restoring it when destroyed.
 */
#include "Dialogs.h"

#include <QDebug>

namespace {

// Used when no window system is there to ask: reports messages on the console, chooses nothing.
class HeadlessDialogs final : public Dialogs
{
public:
    void beep() override { }
    void showMessage(const QString &message) override { qWarning().noquote() << message; }
    // Answers as a box closed without a choice would: No for YesNo, Cancel for the other button
    // sets.
    Answer ask(const QString &question, Buttons buttons) override
    {
        qWarning().noquote() << question;
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    QString chooseFileToOpen(const QString &, const QString &, const QStringList &) override
    {
        return {};
    }
    QString chooseFileToSave(const QString &) override { return {}; }
    QString chooseFolder(const QString &) override { return {}; }
    std::optional<quint32> chooseColor(const QString &, quint32) override { return std::nullopt; }
    int chooseMenuItem(const QStringList &) override { return -1; }
};

HeadlessDialogs headless;
Dialogs *installed = nullptr;
QPointer<QObject> parentWindow;

} // namespace

// The outer window is saved before it is replaced, so destroying Parents in reverse order of
// creation restores each enclosing one.
Dialogs::Parent::Parent(QObject *window)
    : m_outer(parentWindow)
{
    parentWindow = window;
}

Dialogs::Parent::~Parent()
{
    parentWindow = m_outer;
}

QObject *Dialogs::parent()
{
    return parentWindow;
}

Dialogs::~Dialogs() = default;

Dialogs &Dialogs::current()
{
    return installed ? *installed : headless;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs;
}
