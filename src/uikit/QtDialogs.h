/*
 * Declares the Dialogs that a running program uses. Each override stands for one kind of prompt in
 * the platform interface, from a beep and a message, through questions and file, folder and colour
 * choosers, to a pick from a menu.
 */
#pragma once

#include "platform/Dialogs.h"

// The dialogs of a running program: real message boxes, choosers and menus.
class QtDialogs final : public Dialogs
{
public:
    void beep() override;
    void showMessage(const QString &message) override;
    Answer ask(const QString &question, Buttons buttons) override;
    QString chooseFileToOpen(const QString &prompt,
                             const QString &filterName,
                             const QStringList &patterns) override;
    QString chooseFileToSave(const QString &suggestedName) override;
    QString chooseFolder(const QString &prompt) override;
    std::optional<quint32> chooseColor(const QString &prompt, quint32 initial) override;
    int chooseMenuItem(const QStringList &items) override;
};
