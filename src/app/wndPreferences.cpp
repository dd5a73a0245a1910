#include "wndPreferences.h"

#include "platform/SharedInstance.h"
#include "ui_wndPreferences.h"
#include "uikit/WindowPlacement.h"

#include <QApplication>

wndPreferences &wndPreferences::instance()
{
    return *SharedInstance<wndPreferences>::get([] { return new wndPreferences; });
}

wndPreferences::wndPreferences()
    : ui(std::make_unique<Ui::wndPreferences>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setFixedSize(300, 85);
    setModal(true);
    // A movable dialog: a title bar with a close button and nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Centred on the screen of the window in front.
    WindowPlacement::centreOnScreen(*this, QApplication::activeWindow());
    connect(ui->btnOK, &QPushButton::clicked, this, &wndPreferences::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndPreferences::btnCancel_Action);
}

wndPreferences::~wndPreferences() = default;

void wndPreferences::btnOK_Action()
{
    accept();
}

void wndPreferences::btnCancel_Action()
{
    reject();
}
