#pragma once

#include "UnconfirmedValues.h"
#include "editing/SectionEditors.h"

#include <QDialog>

#include <memory>

class classSections;

// What every section editor window shares: a modal dialog over the front project window, in
// the editors' font and colour, that edits one section of one project and closes for good (the
// next opening starts from the designer state). Its popups and sliders turn with the wheel only
// while they have the focus. The timeline reaches each editor through the SectionEditors
// registry: init with the project and the section's row, then ShowModal. What it shows and has
// not written counts as unconfirmed, and it closes with its project's window.
class SectionEditorWindow : public QDialog, public SectionEditor, public UnconfirmedValues
{
    Q_OBJECT
public:
    // Returns once the window is closed; the window is gone by then.
    void ShowModal() override;

protected:
    explicit SectionEditorWindow(QWidget *parent);

    // The window that a new editor belongs to: the one in front.
    static QWidget *frontWindow();

    // Keeps the project, whose section table the editor reads and writes, and the row.
    void keep(std::shared_ptr<classDemo> demo, int section);
    classSections &sections() const;
    // After a write of the section: queues its block for the engines, the block of this
    // editor's own project, whichever project the engine link holds as current, as a command
    // of that project; what the window shows is confirmed.
    void updateInEngines();
    // Makes the window, filled from its section, visible in the middle of the screen of the
    // window it belongs to.
    void showCentred();

    void showEvent(QShowEvent *event) override;

    std::shared_ptr<classDemo> demo;
    int section = -1;

private:
    bool m_shown = false;
};
