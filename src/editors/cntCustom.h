#pragma once

#include "editing/SectionRef.h"
#include "editing/UnsavedWork.h"
#include "model/AssetFile.h"

#include <QWidget>

#include <memory>
#include <optional>

class classDemo;
class mnuBlending;

namespace Ui {
class cntCustom;
}

// The pane below the main window's timeline in which custom sections are edited: the
// element name and the script, written by Apply (or the keypad's Enter, or Return outside the
// script and the template box), and the two blend factors, written at once; each write goes to
// the engines as a command of the pane's project. It also lists, loads and saves the code
// templates of the element. The main window shows a custom section in it, or parks it, through
// init. An element or script that differs from what the pane showed or applied last waits for
// Apply, and is asked about before its window closes. A section that goes while nothing waits
// parks the pane; what waits stays, and Apply says that it has no section to go to.
class cntCustom : public QWidget, public UnsavedWork
{
    Q_OBJECT
public:
    explicit cntCustom(QWidget *parent = nullptr);
    ~cntCustom() override;

    // Shows the custom section at the row of the project's table, or parks the pane (its
    // controls disabled, the script emptied) for -1. Asked again for the section it shows
    // while an edit waits for Apply, it keeps the edit. Shows no message.
    void init(std::shared_ptr<classDemo> demo, int section);
    // Writes the element and the script shown into the section and sends it (Apply, Enter).
    // When another command changed the section's element or script after the pane showed it,
    // asks first whether to replace them; a section that is gone is said in a box. True when
    // written.
    bool applyChanges();
    // Another command changed or deleted sections of the project: the section shown is shown as
    // stored now, unless an edit waits for Apply, which stays (Apply then asks); a section that
    // went parks the pane, unless an edit waits.
    void sectionsChanged();
    // The project's table was read anew (Undo): its sections are others now, whatever IDs they
    // share with those before, and the section shown is gone.
    void tableReadAnew();

    bool holdsUnsavedWork() const override;
    QString unsavedWorkName() const override;
    // Apply; says why in a box where it cannot.
    bool saveUnsavedWork() override;
    const classDemo *editedProject() const override { return demo.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void txtSectionScript_TextChange();
    void btnOK_Action();
    void popElement_Change();
    void popElement_TextChanged();
    void popTemplate_Change();
    void popTemplate_TextChanged();
    void btnSave_Action();
    void mnuBlendStart_Change();
    void mnuBlendEnd_Change();

    void LoadElements();
    void LoadTemplates();
    void LoadScriptTemplate();
    void activate();
    void deactivate();
    // Fills the controls with the section at the row, which the pane shows from then on.
    void showSection(int row);
    // The element or the script in the pane differs from what it showed or applied last.
    bool editWaits() const;
    // The stored element or script of the row differs from what the pane showed or applied last.
    bool changedSinceShown(int row) const;
    // The row of the section shown, looked up afresh by its ID in the table it was shown from,
    // since rows move and sections go (Subdivide, Undo); none once it is gone, or is no longer
    // custom, and while the pane is parked.
    std::optional<int> sectionRow() const;
    // Save can be pressed while a section is shown and both names are given.
    void applySaveRule();
    void writeBlending(int slot, const mnuBlending &popup);
    // The row of the section shown, for a write; none when nothing is to be written. A section
    // that is gone is said in a box, and parks the pane unless an edit waits.
    std::optional<int> rowToWrite();

    std::unique_ptr<Ui::cntCustom> ui;
    std::shared_ptr<classDemo> demo;
    // The section shown; none while the pane is parked or being filled.
    std::optional<HeldSection> m_section;
    // The element and the script as stored when the pane showed or applied them last.
    QString m_shownElement;
    QString m_shownScript;
    // The script area's text then, line ends and all: an edit waits while the area differs.
    QString m_shownArea;
    // The template whose text the script area holds, so that Save writes it back in the
    // encoding it came in.
    AssetFile::Origin m_templateOrigin;
};
