/*
 * Implements the camera section editor and the hook through which the key-point editor opens
 * camera files. The hook is a function-local static, set through setEditOpener and read afresh by
 * each press of Edit and each change of the camera popup. init selects the file named by string 1
 * and ticks the box from parameter 1; Apply writes both back.
 */
#include "wndCamera.h"

#include "model/ErrorHandler.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/SharedInstance.h"
#include "ui_wndCamera.h"
#include "uikit/AnchoredControls.h"

namespace {

wndCamera::EditOpener &editOpener()
{
    // Empty until setEditOpener is called, which keeps Edit disabled and makes its handler return
    // at once.
    static wndCamera::EditOpener opener;
    return opener;
}

} // namespace

void wndCamera::setEditOpener(EditOpener opener)
{
    editOpener() = std::move(opener);
}

wndCamera *wndCamera::instance()
{
    return SharedInstance<wndCamera>::get([] { return new wndCamera(frontWindow()); });
}

wndCamera::wndCamera(QWidget *parent)
    : SectionEditorWindow(parent)
    , ui(std::make_unique<Ui::wndCamera>())
{
    ui->setupUi(this);
    // { left, top, right, bottom }
    new AnchoredControls(this,
                         {
                             { ui->btnOK, { false, false, true, true } },
                             { ui->btnCancel, { true, false, false, true } },
                             { ui->chkFreeCamera, { false, true, true, false } },
                             { ui->btnEdit, { true, false, false, true } },
                             { ui->StaticText7, { true, false, false, false } },
                             { ui->popCameraFile, { true, false, true, false } },
                         });
    // Wider and taller than designed: the window opens at its minimum, the controls moved.
    setMinimumSize(640, 250);
    // Equal minimum and maximum heights fix the height at 250, so only the width can change.
    setMaximumSize(32000, 250);

    connect(ui->btnOK, &QPushButton::clicked, this, &wndCamera::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndCamera::btnCancel_Action);
    connect(ui->btnEdit, &QPushButton::clicked, this, &wndCamera::btnEdit_Action);
    connect(
        ui->popCameraFile, &QComboBox::currentIndexChanged, this, &wndCamera::popCameraFile_Change);
}

wndCamera::~wndCamera() = default;

void wndCamera::init(std::shared_ptr<classDemo> project, int row)
{
    keep(std::move(project), row);
    ui->popCameraFile->init(*demo);
    ui->popCameraFile->selectText(sections().GetString(row, 1));
    // Ticked as the section block reads the flag: anything but 0 is a free camera.
    ui->chkFreeCamera->setChecked(sections().GetParameter(row, 1) != 0.0f);
    // With no camera file there is nothing to follow: the box is forced on and locked, Edit and OK
    // are disabled so that only Cancel is left, and the error is raised before the window shows.
    if (ui->popCameraFile->count() == 0) {
        ui->btnEdit->setEnabled(false);
        ui->chkFreeCamera->setChecked(true);
        ui->chkFreeCamera->setEnabled(false);
        ui->btnCancel->setEnabled(true);
        ui->btnOK->setEnabled(false);
        // The menu it names is the program's own wording, kept as it stands.
        ErrorHandler::RaiseError(QStringLiteral("Cannot find a camera file in the Pool Folder"),
                                 QStringLiteral("Please, create a camera file before.\n"
                                                "You can do this through the File > New > "
                                                "Camera menu"));
    }
    showCentred();
}

void wndCamera::btnOK_Action()
{
    const std::optional<int> row = sectionRow();
    if (!row)
        return;
    Files::AddUndoAction();
    if (ui->popCameraFile->currentIndex() != -1)
        sections().SetString(*row, 1, ui->popCameraFile->currentText());
    sections().SetParameter(*row, 1, ui->chkFreeCamera->isChecked() ? 1.0f : 0.0f);
    // Sent also when no file was written: the flag may have changed.
    updateInEngines(*row);
}

void wndCamera::btnCancel_Action()
{
    close();
}

void wndCamera::btnEdit_Action()
{
    const EditOpener opener = editOpener();
    if (!opener || ui->popCameraFile->currentIndex() == -1)
        return;
    // The project and the name are read before close, so the opener gets them whatever closing
    // does to the window.
    const std::shared_ptr<classDemo> project = demo;
    const QString cameraName = ui->popCameraFile->currentText();
    close();
    opener(project, cameraName);
}

void wndCamera::popCameraFile_Change()
{
    ui->btnEdit->setEnabled(editOpener() && ui->popCameraFile->currentIndex() != -1);
}
