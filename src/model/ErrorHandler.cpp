/*
 * Passes each error to Messages::Notify with its title and text unchanged.
 */
#include "ErrorHandler.h"

#include "Messages.h"

void ErrorHandler::RaiseError(const QString &title, const QString &text)
{
    Messages::Notify(title, text);
}
