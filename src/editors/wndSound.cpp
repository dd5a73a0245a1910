/*
 * Implements the sound section editor: init lists the sound files and selects the one named by the
 * section's string 1, and OK records an undo step, stores the chosen name there and closes.
 */
#include "wndSound.h"

#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/SharedInstance.h"
#include "ui_wndSound.h"

wndSound *wndSound::instance()
{
    return SharedInstance<wndSound>::get([] { return new wndSound(frontWindow()); });
}

wndSound::wndSound(QWidget *parent)
    : SectionEditorWindow(parent)
    , ui(std::make_unique<Ui::wndSound>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->btnOK, &QPushButton::clicked, this, &wndSound::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndSound::btnCancel_Action);
}

wndSound::~wndSound() = default;

void wndSound::init(std::shared_ptr<classDemo> project, int row)
{
    keep(std::move(project), row);
    ui->popMP3File->init(*demo);
    ui->popMP3File->selectText(sections().GetString(row, 1));
    showCentred();
}

void wndSound::btnOK_Action()
{
    const std::optional<int> row = sectionRow();
    if (!row)
        return;
    Files::AddUndoAction();
    // No selected row leaves string 1 unchanged; the window closes either way, except when the
    // section is gone, which keeps it open.
    if (ui->popMP3File->currentIndex() != -1)
        sections().SetString(*row, 1, ui->popMP3File->currentText());
    close();
}

void wndSound::btnCancel_Action()
{
    close();
}
