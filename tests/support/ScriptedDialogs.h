#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>

// Dialogs for tests: records everything the program shows or asks and gives the answers the
// test queued beforehand. Installs itself for its lifetime.
class ScriptedDialogs final : public Dialogs
{
public:
    ScriptedDialogs() { Dialogs::install(this); }
    ~ScriptedDialogs() override { Dialogs::install(nullptr); }

    int beeps = 0;
    QStringList messages;
    QStringList questions;
    QStringList prompts;
    // The colour each colour picker started at.
    QList<quint32> initialColors;
    // The items of every contextual menu offered, separators included.
    QList<QStringList> menus;
    // The window that each box, question, chooser and menu belonged to, in the order shown.
    QObjectList parents;

    // Answers, taken in order; an empty queue answers No / Cancel / nothing.
    std::deque<Answer> answers;
    std::deque<QString> files;
    std::deque<QString> folders;
    std::deque<std::optional<quint32>> colors;
    std::deque<int> menuChoices;

    void beep() override { ++beeps; }
    void showMessage(const QString &message) override
    {
        parents.append(Dialogs::parent());
        messages.append(message);
    }
    Answer ask(const QString &question, Buttons buttons) override
    {
        parents.append(Dialogs::parent());
        questions.append(question);
        return take(answers, buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
    }
    QString chooseFileToOpen(const QString &prompt,
                             const QString &filterName,
                             const QStringList &) override
    {
        parents.append(Dialogs::parent());
        prompts.append(prompt);
        prompts.append(filterName);
        return take(files, QString());
    }
    QString chooseFileToSave(const QString &suggestedName) override
    {
        parents.append(Dialogs::parent());
        prompts.append(suggestedName);
        return take(files, QString());
    }
    QString chooseFolder(const QString &prompt) override
    {
        parents.append(Dialogs::parent());
        prompts.append(prompt);
        return take(folders, QString());
    }
    std::optional<quint32> chooseColor(const QString &prompt, quint32 initial) override
    {
        parents.append(Dialogs::parent());
        prompts.append(prompt);
        initialColors.append(initial);
        return take(colors, std::optional<quint32>());
    }
    int chooseMenuItem(const QStringList &items) override
    {
        parents.append(Dialogs::parent());
        menus.append(items);
        return take(menuChoices, -1);
    }

private:
    template<typename T>
    static T take(std::deque<T> &queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};
