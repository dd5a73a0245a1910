#pragma once

#include <QList>
#include <QString>

class classDemo;

// A window that may hold work the user has not saved: an asset editor whose text differs from
// its file, a window whose values wait for OK or Apply. Quit asks about every one of them, and
// closing a project window about those that edit its project, so that nothing typed is lost
// unasked. Each registers itself for its life.
class UnsavedWork
{
public:
    UnsavedWork();
    UnsavedWork(const UnsavedWork &) = delete;
    UnsavedWork &operator=(const UnsavedWork &) = delete;
    virtual ~UnsavedWork();

    // Whether what the window holds differs from what it last read, wrote or confirmed; a
    // window that is not open holds nothing.
    virtual bool holdsUnsavedWork() const = 0;
    // What the question names as the work that would be lost.
    virtual QString unsavedWorkName() const = 0;
    // Does what the window's own Save, OK or Apply does, with that command's questions; false
    // when it did not happen.
    virtual bool saveUnsavedWork() = 0;
    // The project object that the window writes its values into, and whose window it closes
    // with; null for a window that writes files of its own.
    virtual const classDemo *editedProject() const { return nullptr; }
    // Closes the window, leaving what it holds unconfirmed, as its project's window closes.
    virtual void closeUnconfirmed() { }

    // Every one there is, the oldest first.
    static QList<UnsavedWork *> all();
    // Those that write into the project.
    static QList<UnsavedWork *> editing(const classDemo *project);

    // What is about to happen, which the question names: a window closes, the program quits,
    // or a settings window shows another project's settings in place of those it holds.
    enum class Moment { Closing, Quitting, ShowingAnotherProject };
    // One question for each that holds unsaved work, naming it: Save, Discard or Cancel.
    // Save runs its save at once. True when everything asked about may go: false when the user
    // cancelled or a save did not happen, and then nothing is to close.
    static bool mayLose(const QList<UnsavedWork *> &works, Moment moment);
};
