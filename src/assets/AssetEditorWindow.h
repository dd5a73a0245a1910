#pragma once

#include "uikit/EdgeAnchors.h"

#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QSize>

#include <memory>

class classDemo;
class QPushButton;

// What the path, camera and text editors share: a modeless window with the program's menu bar,
// of which it handles File > Close alone (close without saving), controls that follow the
// window's edges, Return and Escape for its default and cancel buttons, and the project whose
// files it edits, which the Path Editor's menu command hands on from the window in front.
class AssetEditorWindow : public QMainWindow
{
    Q_OBJECT
public:
    ~AssetEditorWindow() override;

    // The project whose files the window edits; null until it is given one.
    std::shared_ptr<classDemo> project() const { return demo; }

protected:
    explicit AssetEditorWindow(QWidget *parent = nullptr);

    // Lays the window out after its designer settings: content of the given size and minimum
    // below the menu bar, the ground colour, the place on the screen, and the buttons that
    // Return and Escape press.
    void dress(QSize content,
               QSize minimum,
               QColor ground,
               QPushButton *defaultButton,
               QPushButton *cancelButton);
    // The controls outlive the window's own part of its destruction; a window calls this from
    // its destructor, so that no signal of theirs reaches it then.
    void disconnectControls();
    // The control keeps its distance to the anchored edges when the window is resized.
    void anchor(QWidget *control, EdgeAnchors anchors);

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::shared_ptr<classDemo> demo;

private:
    bool _FileClose_Action();

    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QList<QPair<QWidget *, EdgeAnchors>> m_anchors;
    QSize m_contentSize;
};
