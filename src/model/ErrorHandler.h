#pragma once

#include <QString>

// Reports an error to the user: a beep, then a box with the title, an empty line and the text.
namespace ErrorHandler {
void RaiseError(const QString &title, const QString &text);
}
