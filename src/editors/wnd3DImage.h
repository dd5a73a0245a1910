#pragma once

#include "SectionEditorWindow.h"

#include <memory>

namespace Ui {
class wnd3DImage;
}

// The editor of a 3D image section: its graphic and path file, alpha test and blending.
// "Apply" writes the section and sends it to the engines, and the window stays open; "Close"
// writes nothing.
class wnd3DImage : public SectionEditorWindow
{
    Q_OBJECT
public:
    // The open editor, or a new, hidden one in its designer state.
    static wnd3DImage *instance();
    ~wnd3DImage() override;

    // Lists the files, loads the section into the controls and shows the window.
    void init(std::shared_ptr<classDemo> demo, int section) override;

private:
    explicit wnd3DImage(QWidget *parent);

    void btnOK_Action();
    void btnCancel_Action();

    std::unique_ptr<Ui::wnd3DImage> ui;
};
