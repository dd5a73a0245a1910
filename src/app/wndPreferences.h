#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class wndPreferences;
}

// The Preferences window: the program has no preferences yet, so it only says so; both
// buttons close it.
class wndPreferences : public QDialog
{
    Q_OBJECT
public:
    // The shared window, created on first use; showing it is the caller's.
    static wndPreferences &instance();
    ~wndPreferences() override;

private:
    wndPreferences();
    void btnOK_Action();
    void btnCancel_Action();

    std::unique_ptr<Ui::wndPreferences> ui;
};
