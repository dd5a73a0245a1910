/*
 * Implements the 2D image editor. init stores the project and row, fills the shared image controls
 * and the Edit Mode box, then sets ready. From then on every control change runs updateSection,
 * which writes the controls and parameter 4 into the section and sends it to the engines; Cancel
 * records an undo step and closes.
 */
#include "wnd2DImage.h"

#include "model/Files.h"
#include "model/classSections.h"
#include "platform/SharedInstance.h"
#include "ui_wnd2DImage.h"

#include <QComboBox>

wnd2DImage *wnd2DImage::instance()
{
    return SharedInstance<wnd2DImage>::get([] { return new wnd2DImage(frontWindow()); });
}

wnd2DImage::wnd2DImage(QWidget *parent)
    : SectionEditorWindow(parent)
    , ui(std::make_unique<Ui::wnd2DImage>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->controls, &ImageSectionControls::changed, this, &wnd2DImage::updateSection);
    // Toggled, not clicked: init sets the box, and the path popup must follow then too.
    connect(ui->chkEditMode, &QCheckBox::toggled, this, &wnd2DImage::chkEditMode_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wnd2DImage::btnCancel_Action);
}

wnd2DImage::~wnd2DImage() = default;

void wnd2DImage::init(std::shared_ptr<classDemo> project, int row)
{
    keep(std::move(project), row);
    ui->controls->load(*demo, row);
    // Parameter 4 holds Edit Mode as 1.0 or 0.0, and only an exact 1.0 ticks the box.
    ui->chkEditMode->setChecked(sections().GetParameter(row, 4) == 1.0f);
    // Set only after loading, so any change signal fired while the controls and box were being set
    // writes nothing back.
    ready = true;
    showCentred();
}

void wnd2DImage::reject()
{
    btnCancel_Action();
}

void wnd2DImage::chkEditMode_Action()
{
    ui->controls->popGraphicParamsFile()->setEnabled(!ui->chkEditMode->isChecked());
    updateSection();
}

void wnd2DImage::btnCancel_Action()
{
    Files::AddUndoAction();
    SectionEditorWindow::reject();
}

void wnd2DImage::updateSection()
{
    if (!ready)
        return;
    const std::optional<int> row = sectionRow();
    if (!row)
        return;
    classSections &s = sections();
    ui->controls->write(s, *row);
    s.SetParameter(*row, 4, ui->chkEditMode->isChecked() ? 1.0f : 0.0f);
    updateInEngines(*row);
}
