#pragma once

#include "UnconfirmedValues.h"
#include "editing/SectionEditors.h"
#include "editing/SectionRef.h"

#include <QDialog>

#include <memory>
#include <optional>

class classSections;

// What every section editor window shares: a modal dialog over the front project window, in
// the editors' font and colour, that edits one section of one project and closes for good (the
// next opening starts from the designer state). Its popups and sliders turn with the wheel only
// while they have the focus. The timeline reaches each editor through the SectionEditors
// registry: init with the project and the section's row, then ShowModal. What it shows and has
// not written counts as unconfirmed, and it closes with its project's window. It writes only
// into its own section, found anew for each write; once that section is gone it closes.
class SectionEditorWindow : public QDialog, public SectionEditor, public UnconfirmedValues
{
    Q_OBJECT
public:
    // Returns once the window is closed; the window is gone by then.
    void ShowModal() override;
    // Closes the window when its section is among those gone, writing nothing.
    void sectionsGone(SectionsGone how) override;

protected:
    explicit SectionEditorWindow(QWidget *parent);

    // The window that a new editor belongs to: the one in front.
    static QWidget *frontWindow();

    // Keeps the project, whose section table the editor reads and writes, and the section at
    // the row of that table.
    void keep(std::shared_ptr<classDemo> demo, int row);
    classSections &sections() const;
    // The row of the editor's section in the table now, found by its ID in the table the
    // editor opened on. None once the section is gone: deleted, its table read anew or put out
    // of the project; the window then closes, and nothing is to be written. Every write into
    // the table goes to the row it gives.
    std::optional<int> sectionRow();
    // After a write of the section at the row: queues its block for the engines, the block of
    // this editor's own project, whichever project the engine link holds as current, as a
    // command of that project; what the window shows is confirmed.
    void updateInEngines(int row);
    // Makes the window, filled from its section, visible in the middle of the screen of the
    // window it belongs to.
    void showCentred();

    void showEvent(QShowEvent *event) override;

    std::shared_ptr<classDemo> demo;

private:
    bool m_shown = false;
    // The section, in the table the editor opened on.
    HeldSection m_section;
};
