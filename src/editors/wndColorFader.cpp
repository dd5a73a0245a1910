/*
 * Implements the colour-fader editor. Parameters 1 to 4 hold the start colour and alpha, 5 to 8
 * the end ones; each alpha is a fraction shown on a slider in hundredths, with its value in a text
 * beside it. A blending slot 1 of -1 means no blending; otherwise slots 1 and 2 hold the source
 * and destination factor rows. Apply writes everything back and sends the section.
 */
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
        s.GetParameter(row, 1), s.GetParameter(row, 2), s.GetParameter(row, 3));
    ui->sldIniAlpha->setValue(hundredths(s.GetParameter(row, 4)));
    // Set after the slider, whose value change rewrites this text: the text thus shows the stored
    // alpha itself, so an alpha finer than a hundredth appears unrounded until the slider moves.
    ui->txtIniAlpha->setText(Str(s.GetParameter(row, 4)));
    ui->endColorSelector->SetColor(
        s.GetParameter(row, 5), s.GetParameter(row, 6), s.GetParameter(row, 7));
    ui->sldEndAlpha->setValue(hundredths(s.GetParameter(row, 8)));
    ui->txtEndAlpha->setText(Str(s.GetParameter(row, 8)));
    const int source = s.GetBlending(row, 1);
    // A source slot of -1 is the no-blending mark: the destination slot is then not read, and both
    // popups show row 0.
    if (source == -1) {
        ui->mnuSRCBlending->setCode(0);
        ui->mnuDSTblending->setCode(0);
        ui->chkEnableBlending->setChecked(false);
    } else {
        ui->mnuSRCBlending->setCode(source);
        ui->mnuDSTblending->setCode(s.GetBlending(row, 2));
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
    // Turning blending off resets both popups to row 0, so turning it back on starts from Zeroes.
    if (!enabled) {
        ui->mnuSRCBlending->setCode(0);
        ui->mnuDSTblending->setCode(0);
    }
}

void wndColorFader::btnOK_Action()
{
    const std::optional<int> row = sectionRow();
    if (!row)
        return;
    // The undo step is recorded before any slot is written, and only once the section is known to
    // exist.
    Files::AddUndoAction();
    classSections &s = sections();
    s.SetParameter(*row, 1, ui->iniColorSelector->GetColorRed());
    s.SetParameter(*row, 2, ui->iniColorSelector->GetColorGreen());
    s.SetParameter(*row, 3, ui->iniColorSelector->GetColorBlue());
    // The slider, not the text, is what gets stored: an alpha finer than a hundredth is saved at
    // the slider's position, e.g. 0.123 loads as position 12 and is written back as 0.12.
    s.SetParameter(*row, 4, float(alphaOf(ui->sldIniAlpha->value())));
    s.SetParameter(*row, 5, ui->endColorSelector->GetColorRed());
    s.SetParameter(*row, 6, ui->endColorSelector->GetColorGreen());
    s.SetParameter(*row, 7, ui->endColorSelector->GetColorBlue());
    s.SetParameter(*row, 8, float(alphaOf(ui->sldEndAlpha->value())));
    mnuBlending::writePair(
        s, *row, ui->chkEnableBlending->isChecked(), *ui->mnuSRCBlending, *ui->mnuDSTblending);
    updateInEngines(*row);
}

void wndColorFader::btnClose_Action()
{
    close();
}
