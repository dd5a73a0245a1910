#include "wndColorFader.h"

#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "platform/SharedInstance.h"
#include "ui_wndColorFader.h"

namespace {

// An alpha fraction as a slider position in hundredths. Rounded: a hundredth held as a float
// a little below itself (0.29 as 0.28999999) keeps its own position.
int hundredths(float alpha)
{
    return toInt32(Round(double(alpha) * 100.0));
}

// A slider position as the alpha it stands for. Divided, not multiplied by 0.01, so that the
// text is the hundredth itself ("0.57", not "0.5700000000000001").
double alphaOf(int position)
{
    return position / 100.0;
}

} // namespace

wndColorFader *wndColorFader::instance()
{
    return SharedInstance<wndColorFader>::get([] { return new wndColorFader(frontWindow()); });
}

wndColorFader::wndColorFader(QWidget *parent)
    : SectionEditorWindow(parent)
    , ui(std::make_unique<Ui::wndColorFader>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(
        ui->sldIniAlpha, &QSlider::valueChanged, this, &wndColorFader::sldIniAlpha_ValueChanged);
    connect(
        ui->sldEndAlpha, &QSlider::valueChanged, this, &wndColorFader::sldEndAlpha_ValueChanged);
    // Toggled, not clicked: init sets the box, and its handler must run then too.
    connect(
        ui->chkEnableBlending, &QCheckBox::toggled, this, &wndColorFader::chkEnableBlending_Action);
    connect(ui->btnOK, &QPushButton::clicked, this, &wndColorFader::btnOK_Action);
    connect(ui->btnClose, &QPushButton::clicked, this, &wndColorFader::btnClose_Action);
}

wndColorFader::~wndColorFader() = default;

void wndColorFader::init(std::shared_ptr<classDemo> project, int row)
{
    keep(std::move(project), row);
    const classSections &s = sections();
    ui->iniColorSelector->SetColor(
        s.GetParameter(section, 1), s.GetParameter(section, 2), s.GetParameter(section, 3));
    ui->sldIniAlpha->setValue(hundredths(s.GetParameter(section, 4)));
    ui->txtIniAlpha->setText(Str(s.GetParameter(section, 4)));
    ui->endColorSelector->SetColor(
        s.GetParameter(section, 5), s.GetParameter(section, 6), s.GetParameter(section, 7));
    ui->sldEndAlpha->setValue(hundredths(s.GetParameter(section, 8)));
    ui->txtEndAlpha->setText(Str(s.GetParameter(section, 8)));
    const int source = s.GetBlending(section, 1);
    if (source == -1) {
        ui->mnuSRCBlending->setCode(0);
        ui->mnuDSTblending->setCode(0);
        ui->chkEnableBlending->setChecked(false);
    } else {
        ui->mnuSRCBlending->setCode(source);
        ui->mnuDSTblending->setCode(s.GetBlending(section, 2));
        ui->chkEnableBlending->setChecked(true);
    }
    showCentred();
}

void wndColorFader::sldIniAlpha_ValueChanged()
{
    ui->txtIniAlpha->setText(Str(alphaOf(ui->sldIniAlpha->value())));
}

void wndColorFader::sldEndAlpha_ValueChanged()
{
    ui->txtEndAlpha->setText(Str(alphaOf(ui->sldEndAlpha->value())));
}

void wndColorFader::chkEnableBlending_Action()
{
    const bool enabled = ui->chkEnableBlending->isChecked();
    ui->mnuSRCBlending->setEnabled(enabled);
    ui->mnuDSTblending->setEnabled(enabled);
    if (!enabled) {
        ui->mnuSRCBlending->setCode(0);
        ui->mnuDSTblending->setCode(0);
    }
}

void wndColorFader::btnOK_Action()
{
    Files::AddUndoAction();
    classSections &s = sections();
    s.SetParameter(section, 1, ui->iniColorSelector->GetColorRed());
    s.SetParameter(section, 2, ui->iniColorSelector->GetColorGreen());
    s.SetParameter(section, 3, ui->iniColorSelector->GetColorBlue());
    s.SetParameter(section, 4, float(alphaOf(ui->sldIniAlpha->value())));
    s.SetParameter(section, 5, ui->endColorSelector->GetColorRed());
    s.SetParameter(section, 6, ui->endColorSelector->GetColorGreen());
    s.SetParameter(section, 7, ui->endColorSelector->GetColorBlue());
    s.SetParameter(section, 8, float(alphaOf(ui->sldEndAlpha->value())));
    mnuBlending::writePair(
        s, section, ui->chkEnableBlending->isChecked(), *ui->mnuSRCBlending, *ui->mnuDSTblending);
    updateInEngines();
}

void wndColorFader::btnClose_Action()
{
    close();
}
