#pragma once

#include <QString>

// Notices and Yes/No questions put in front of the user.
namespace Messages {
// A beep, then a box with the title, an empty line and the text.
void Notify(const QString &title, const QString &text);
// True only when the user answers Yes.
bool GetConfirmation(const QString &question);
// The text of a titled box: the title, two line ends, then the text.
QString titledMessage(const QString &title, const QString &text);
} // namespace Messages
