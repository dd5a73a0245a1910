#pragma once

#include "editors/UnconfirmedValues.h"

#include <QDialog>

#include <memory>

class classDemo;
namespace Ui {
class wndDemoSettings;
}

// The Demo Settings window: the demo's name, its loop mode and the music tempo of one open
// project, written back on OK. One window serves every project window and may outlive the one
// whose project it edits, so it holds that project itself until it closes, which its project
// window's closing does.
class wndDemoSettings : public QDialog, public UnconfirmedValues
{
    Q_OBJECT
public:
    // The open window, or a new, hidden one.
    static wndDemoSettings *instance();
    ~wndDemoSettings() override;

    // Shows the project's values, and makes OK write to this project from now on; brings the
    // window to the front. Edits not yet confirmed are dropped for the same project, and asked
    // about first for another: they stay when the user cancels.
    void init(const std::shared_ptr<classDemo> &demo);

    void PushButton1_Action();
    void PushButton2_Action();

private:
    wndDemoSettings();

    std::unique_ptr<Ui::wndDemoSettings> ui;
    std::shared_ptr<classDemo> demo;
};
