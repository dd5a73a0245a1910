/*
 * Implements the 3D image editor: init loads the section into the shared image controls and shows
 * the window, and each Apply records an undo step, writes the controls into the section and sends
 * it to the engines.
 */
#include "wnd3DImage.h"

#include "model/Files.h"
#include "platform/SharedInstance.h"
#include "ui_wnd3DImage.h"

wnd3DImage *wnd3DImage::instance()
{
    return SharedInstance<wnd3DImage>::get([] { return new wnd3DImage(frontWindow()); });
}

wnd3DImage::wnd3DImage(QWidget *parent)
    : SectionEditorWindow(parent)
    , ui(std::make_unique<Ui::wnd3DImage>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->btnOK, &QPushButton::clicked, this, &wnd3DImage::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wnd3DImage::btnCancel_Action);
}

wnd3DImage::~wnd3DImage() = default;

void wnd3DImage::init(std::shared_ptr<classDemo> project, int row)
{
    keep(std::move(project), row);
    ui->controls->load(*demo, row);
    showCentred();
}

void wnd3DImage::btnOK_Action()
{
    const std::optional<int> row = sectionRow();
    // A section gone since init leaves Apply doing nothing, not even the undo step.
    if (!row)
        return;
    Files::AddUndoAction();
    ui->controls->write(sections(), *row);
    updateInEngines(*row);
}

void wnd3DImage::btnCancel_Action()
{
    close();
}
