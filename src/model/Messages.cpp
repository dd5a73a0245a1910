/*
 * Thin wrappers over the current Dialogs object: Notify beeps before showing the titled text, and
 * GetConfirmation turns a Yes/No answer into a bool.
 */
#include "Messages.h"

#include "platform/Dialogs.h"

QString Messages::titledMessage(const QString &title, const QString &text)
{
    return title + QStringLiteral("\n\n") + text;
}

void Messages::Notify(const QString &title, const QString &text)
{
    Dialogs &dialogs = Dialogs::current();
    dialogs.beep();
    dialogs.showMessage(titledMessage(title, text));
}

bool Messages::GetConfirmation(const QString &question)
{
    return Dialogs::current().ask(question, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}
