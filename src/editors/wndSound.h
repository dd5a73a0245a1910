#pragma once

#include "SectionEditorWindow.h"

#include <memory>

namespace Ui {
class wndSound;
}

// The editor of a sound section: the sound file the engine plays. "OK" stores the chosen file
// and closes; it sends nothing to the engines.
class wndSound : public SectionEditorWindow
{
    Q_OBJECT
public:
    // The open editor, or a new, hidden one in its designer state.
    static wndSound *instance();
    ~wndSound() override;

    // Lists the sound files, selects the section's and shows the window.
    void init(std::shared_ptr<classDemo> demo, int section) override;

private:
    explicit wndSound(QWidget *parent);

    void btnOK_Action();
    void btnCancel_Action();

    std::unique_ptr<Ui::wndSound> ui;
};
