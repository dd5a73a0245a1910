#pragma once

#include "editing/UnsavedWork.h"

#include <QMainWindow>
#include <QSize>

#include <memory>

class classDemo;
class QPushButton;

// What the path, camera and text editors share: a modeless window with the program's menu bar,
// of which it handles File > Close alone (close without saving), Return and Escape for its default
// and cancel buttons, and the project whose files it edits, which the Path Editor's menu command
// hands on from the window in front. An open one whose contents differ from the file it last read
// or wrote holds unsaved work, which Quit asks about.
class AssetEditorWindow : public QMainWindow, public UnsavedWork
{
    Q_OBJECT
public:
    ~AssetEditorWindow() override;

    bool holdsUnsavedWork() const override { return isVisible() && differsFromFile(); }

    // The project whose files the window edits; null until it is given one.
    std::shared_ptr<classDemo> project() const { return demo; }

protected:
    explicit AssetEditorWindow(QWidget *parent = nullptr);

    // Lays the window out after its designer settings: content of the given size and minimum
    // below the menu bar, the ground colour, the place on the screen, and the buttons that
    // Return and Escape press. The central widget takes the content's size at once, so that
    // controls anchored to it afterwards start from the size they are placed for.
    void dress(QSize content,
               QSize minimum,
               QColor ground,
               QPushButton *defaultButton,
               QPushButton *cancelButton);
    // The controls outlive the window's own part of its destruction; a window calls this from
    // its destructor, so that no signal of theirs reaches it then.
    void disconnectControls();

    void keyPressEvent(QKeyEvent *event) override;
    // Whether what the window shows differs from its file as it was last read or written.
    virtual bool differsFromFile() const = 0;

    std::shared_ptr<classDemo> demo;

private:
    bool _FileClose_Action();

    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
