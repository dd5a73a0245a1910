/*
 * Implements the background editor: init lists the project's images and selects the one named by
 * the section's string 1, and Apply records an undo step, stores the chosen image name in string 1
 * and sends the section to the engines.
 */
#include "wndBackground.h"

#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/SharedInstance.h"
#include "ui_wndBackground.h"

wndBackground *wndBackground::instance()
{
    return SharedInstance<wndBackground>::get([] { return new wndBackground(frontWindow()); });
}

wndBackground::wndBackground(QWidget *parent)
    : SectionEditorWindow(parent)
    , ui(std::make_unique<Ui::wndBackground>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->btnOK, &QPushButton::clicked, this, &wndBackground::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndBackground::btnCancel_Action);
}

wndBackground::~wndBackground() = default;

void wndBackground::init(std::shared_ptr<classDemo> project, int row)
{
    keep(std::move(project), row);
    ui->popGraphicFile->init(*demo);
    ui->popGraphicFile->selectText(sections().GetString(row, 1));
    showCentred();
}

void wndBackground::btnOK_Action()
{
    const std::optional<int> row = sectionRow();
    if (!row)
        return;
    Files::AddUndoAction();
    // With no row selected, string 1 keeps the name it had rather than being cleared.
    if (ui->popGraphicFile->currentIndex() != -1)
        sections().SetString(*row, 1, ui->popGraphicFile->currentText());
    // Sent also when nothing was written: the engine gets the section as it stands.
    updateInEngines(*row);
}

void wndBackground::btnCancel_Action()
{
    close();
}
