#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

// Every message box, question, file or folder chooser, colour picker and contextual menu of
// the program goes through the installed Dialogs. The application installs the one that shows
// real windows; tests install a scripted one that records what was asked and answers it, so
// that no test waits in a modal loop.
class Dialogs
{
public:
    // While one lives, what is shown belongs to its window and opens above it; without one it
    // belongs to the window in front. The innermost one counts.
    class Parent
    {
    public:
        explicit Parent(QObject *window);
        ~Parent();
        Parent(const Parent &) = delete;
        Parent &operator=(const Parent &) = delete;

    private:
        QPointer<QObject> m_outer;
    };
    // The window of the innermost Parent; null without one, or once that window is gone.
    static QObject *parent();

    // SaveDiscardCancel and ReplaceCancel have Cancel as their default button: Return loses
    // and replaces nothing.
    enum class Buttons { YesNo, SaveDiscardCancel, ReplaceCancel };
    enum class Answer { Yes, No, Save, Discard, Cancel, Replace };

    virtual ~Dialogs();

    // The system alert sound.
    virtual void beep() = 0;
    // A box with the message and a single OK button; returns when it is closed.
    virtual void showMessage(const QString &message) = 0;
    // A question with the given buttons; closing the box without a choice is No or Cancel.
    virtual Answer ask(const QString &question, Buttons buttons) = 0;
    // An existing file, or the empty text when the user cancels. Patterns like "*.vqp".
    virtual QString
    chooseFileToOpen(const QString &prompt, const QString &filterName, const QStringList &patterns)
        = 0;
    virtual QString chooseFileToSave(const QString &suggestedName) = 0;
    virtual QString chooseFolder(const QString &prompt) = 0;
    // A colour as 0xRRGGBB, nothing when the user cancels; the prompt is the chooser's title.
    virtual std::optional<quint32> chooseColor(const QString &prompt, quint32 initial) = 0;
    // A contextual menu at the mouse: the index of the chosen item in the list, -1 when none.
    // An item that is MenuSeparator draws a line and cannot be chosen.
    virtual int chooseMenuItem(const QStringList &items) = 0;
    static inline const QString MenuSeparator = QStringLiteral("-");

    static Dialogs &current();
    // Installs the dialogs to use from now on; nullptr goes back to the headless default,
    // which shows nothing and answers every question with No or Cancel.
    static void install(Dialogs *dialogs);
};
