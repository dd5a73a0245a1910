#include "wndDemoSettings.h"

#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "platform/SharedInstance.h"
#include "ui_wndDemoSettings.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"
#include "uikit/mnuMain.h"

#include <QMenuBar>

#include <algorithm>

namespace {

constexpr int NameTypingLimit = 255;
constexpr int TempoTypingLimit = 12;

// The limit holds for typing only. A stored text beyond it shows whole, since a field cuts a
// text set beyond its maximum length and OK would store the cut text; typing can then only
// shorten it.
void limitTyping(QLineEdit *field, int typingLimit)
{
    field->setMaxLength(typingLimit);
    QObject::connect(
        field, &QLineEdit::textEdited, field, [field, typingLimit](const QString &text) {
            field->setMaxLength(std::max(typingLimit, int(text.size())));
        });
}

void showWhole(QLineEdit *field, const QString &text, int typingLimit)
{
    field->setMaxLength(std::max(typingLimit, int(text.size())));
    field->setText(text);
}

} // namespace

wndDemoSettings *wndDemoSettings::instance()
{
    return SharedInstance<wndDemoSettings>::get([] { return new wndDemoSettings; });
}

wndDemoSettings::wndDemoSettings()
    : QDialog(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , UnconfirmedValues(static_cast<QDialog &>(*this))
    , ui(std::make_unique<Ui::wndDemoSettings>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    ui->frame->setMenuBar(mnuMain::instance().buildMenuBar(this));
    WindowLook::dressSurface(*ui->surface);
    setFixedSize(sizeHint());
    limitTyping(ui->txtDemoName, NameTypingLimit);
    limitTyping(ui->txtMusicBPM, TempoTypingLimit);

    connect(ui->PushButton1, &QPushButton::clicked, this, &wndDemoSettings::PushButton1_Action);
    connect(ui->PushButton2, &QPushButton::clicked, this, &wndDemoSettings::PushButton2_Action);
}

wndDemoSettings::~wndDemoSettings() = default;

void wndDemoSettings::init(const std::shared_ptr<classDemo> &demo)
{
    if (!mayShowProject(*demo))
        return;
    this->demo = demo;
    showWhole(ui->txtDemoName, demo->GetDemoName(), NameTypingLimit);
    ui->chkLoopMode->setChecked(demo->GetDemoLoopMode());
    // The Single's own shortest text, so that OK without an edit reads back the same tempo.
    showWhole(ui->txtMusicBPM, Str(demo->GetMusicBPM()), TempoTypingLimit);
    valuesConfirmed(*demo);
    WindowPlacement::showInFront(*this);
}

void wndDemoSettings::PushButton1_Action()
{
    demo->SetDemoName(ui->txtDemoName->text());
    demo->SetDemoLoopMode(ui->chkLoopMode->isChecked());
    demo->SetMusicBPM(toSingle(Val(ui->txtMusicBPM->text())));
    close();
}

void wndDemoSettings::PushButton2_Action()
{
    close();
}
