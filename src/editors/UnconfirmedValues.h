#pragma once

#include "editing/UnsavedWork.h"

#include <QStringList>

class QDialog;
class QWidget;

// The values that a window shows for one project until its OK or Apply writes them there: they
// are unconfirmed while they differ from what the window showed or wrote last. They are read
// from the window's controls (each control's user property, the rows of its lists), so that
// a value typed and typed back is no change; a control that only chooses what the window
// shows is marked as such. Save presses the window's default button, as Return does.
class UnconfirmedValues : public UnsavedWork
{
public:
    bool holdsUnsavedWork() const override;
    QString unsavedWorkName() const override;
    bool saveUnsavedWork() override;
    const classDemo *editedProject() const override { return m_project; }
    void closeUnconfirmed() override;

    // The control's state is no value of the project: it only chooses what the window shows,
    // or OK stores nothing of it.
    static void markViewOnly(QWidget &control);

protected:
    explicit UnconfirmedValues(QDialog &window);

    // Before the window shows the values of another project than the one it shows: values not
    // confirmed there are asked about first. Save presses the default button for them, the
    // window staying open; Discard drops them. False when the window is to keep showing them:
    // the user cancelled, or the Save did not happen.
    bool mayShowProject(const classDemo &project);

    // What the window shows from now on counts as confirmed, for this project: after the
    // window is filled from it, and after each write into it.
    void valuesConfirmed(const classDemo &project);
    // Values that the window holds beside its controls.
    virtual QStringList valuesBeyondControls() const { return {}; }

private:
    QStringList values() const;

    QDialog &m_window;
    const classDemo *m_project = nullptr;
    QStringList m_confirmed;
};
