#pragma once

#include "editing/ToolPalette.h"

#include <QString>
#include <QWidget>

#include <memory>

class cnvTool;
class QWindow;
namespace Ui {
class wndTools;
}

// The floating tool palette: the pointer, the disable tool and one drawing tool per section
// type. Its one output is the selected tool's ID, which the timeline reads on every gesture.
// There is one for the whole application; it floats above the document windows.
class wndTools : public QWidget
{
    Q_OBJECT
public:
    // The one palette; when none is open, a new one is made, shown at once with the pointer.
    static wndTools *instance();

    ~wndTools() override;

    QString SelectedToolName;
    int SelectedToolID = ToolPalette::Pointer;

    // No tool: the pointer's ID, and no button lit, the pointer's included.
    void deselectAllTools();
    // The pointer, with its button lit, as a freshly opened palette shows it.
    void selectPointer();
    // The tool ID of a working button's name; a message box and 0 for any other name.
    int GetIDfromName(const QString &name) const;

    // The button of that object name.
    cnvTool *button(const QString &name) const;
    // The help tag of a button, its lines separated by line ends; empty for none.
    static QString helpTag(const QString &name);

private:
    explicit wndTools(QWidget *parent = nullptr);
    void toolClicked(cnvTool *button);
    // Above the program's plain windows while one of them or the palette has the focus; not
    // above its dialogs, nor above other programs.
    void followFocus(QWindow *focus);

    std::unique_ptr<Ui::wndTools> ui;
};

// The palette as the timeline sees it: every reading goes through the shared instance, so a
// palette that the user closed is opened again, with the pointer.
class SharedToolPalette final : public ToolPalette
{
public:
    int SelectedToolID() override;
    void returnToPointer() override;
};
