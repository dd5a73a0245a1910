#pragma once

#include "SectionEditorWindow.h"

#include <memory>

namespace Ui {
class wndBackground;
}

// The editor of a background section: the image the engine shows behind everything. "Apply"
// stores the chosen image and sends the section to the engines; the window stays open.
class wndBackground : public SectionEditorWindow
{
    Q_OBJECT
public:
    // The open editor, or a new, hidden one in its designer state.
    static wndBackground *instance();
    ~wndBackground() override;

    // Lists the images, selects the section's and shows the window.
    void init(std::shared_ptr<classDemo> demo, int section) override;

private:
    explicit wndBackground(QWidget *parent);

    void btnOK_Action();
    void btnCancel_Action();

    std::unique_ptr<Ui::wndBackground> ui;
};
