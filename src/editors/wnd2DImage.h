#pragma once

#include "SectionEditorWindow.h"

#include <memory>

namespace Ui {
class wnd2DImage;
}

// The editor of a 2D image section: its graphic and path file, alpha test, blending and Edit
// Mode. Every change is written into the section and sent to the engines at once; "OK" (also
// Return and Escape) only closes.
class wnd2DImage : public SectionEditorWindow
{
    Q_OBJECT
public:
    // The open editor, or a new, hidden one in its designer state.
    static wnd2DImage *instance();
    ~wnd2DImage() override;

    // Lists the files, loads the section into the controls and shows the window; from then on
    // every change is written.
    void init(std::shared_ptr<classDemo> demo, int section) override;

public slots:
    // Escape and the close box close the window as "OK" does.
    void reject() override;

private:
    explicit wnd2DImage(QWidget *parent);

    void chkEditMode_Action();
    void btnCancel_Action();
    // Writes every slot the window shows and sends the section; nothing until init is done,
    // and nothing once the section is gone.
    void updateSection();

    std::unique_ptr<Ui::wnd2DImage> ui;
    bool ready = false;
};
