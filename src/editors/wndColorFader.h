#pragma once

#include "SectionEditorWindow.h"

#include <memory>

namespace Ui {
class wndColorFader;
}

// The editor of a colour-fader section: its start and end colour and alpha, and its blending
// or none. "Apply" writes the section and sends it to the engines, and the window stays open.
class wndColorFader : public SectionEditorWindow
{
    Q_OBJECT
public:
    // The open editor, or a new, hidden one in its designer state.
    static wndColorFader *instance();
    ~wndColorFader() override;

    // Loads the section's colours, alphas and blending into the controls and shows the window.
    void init(std::shared_ptr<classDemo> demo, int section) override;

private:
    explicit wndColorFader(QWidget *parent);

    void sldIniAlpha_ValueChanged();
    void btnOK_Action();
    void btnClose_Action();
    void chkEnableBlending_Action();
    void sldEndAlpha_ValueChanged();

    std::unique_ptr<Ui::wndColorFader> ui;
};
