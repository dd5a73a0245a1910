/*
 * Wraps a generated UI form shared by two section editors. The constructor wires every control to
 * its own handler or directly to changed, so loading values triggers the same enabling and text
 * updates as user edits. load fills the file popups first and then shows parameter slots 1 to 3,
 * blending slots 1 and 2, and string slots 1 and 2. write puts the same slots back, skipping those
 * that the cleared boxes or unselected popups leave alone.
 */
#include "ImageSectionControls.h"

#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "ui_ImageSectionControls.h"

namespace {

// A slider position as the alpha text: the stored hundredths as the fraction the engine gets.
QString alphaText(int position)
{
    // Position 50 shows as the text CStr makes of 0.5.
    return CStr(position / 100.0);
}

} // namespace

ImageSectionControls::ImageSectionControls(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ImageSectionControls>())
{
    ui->setupUi(this);
    // Toggled and valueChanged, not clicked: load sets the controls, and their effects must
    // follow then as they do for the user.
    connect(ui->chkEnableAlpha,
            &QCheckBox::toggled,
            this,
            &ImageSectionControls::chkEnableAlpha_Action);
    connect(ui->chkEnableBlending,
            &QCheckBox::toggled,
            this,
            &ImageSectionControls::chkEnableBlending_Action);
    connect(ui->sldIniAlpha,
            &QSlider::valueChanged,
            this,
            &ImageSectionControls::sldIniAlpha_ValueChanged);
    connect(ui->sldEndAlpha,
            &QSlider::valueChanged,
            this,
            &ImageSectionControls::sldEndAlpha_ValueChanged);
    // For the popups, an index change needs no effect of its own, so it goes straight out as
    // changed.
    for (QComboBox *popup : std::initializer_list<QComboBox *> { ui->popAlphaMode,
                                                                 ui->popSRCBlending,
                                                                 ui->popDSTblending,
                                                                 ui->popGraphicFile,
                                                                 ui->popGraphicParamsFile })
        connect(popup, &QComboBox::currentIndexChanged, this, &ImageSectionControls::changed);
}

ImageSectionControls::~ImageSectionControls() = default;

QComboBox *ImageSectionControls::popGraphicParamsFile() const
{
    return ui->popGraphicParamsFile;
}

void ImageSectionControls::load(const classDemo &demo, int section)
{
    // The popups are listed first so that selectText below has rows to find.
    ui->popGraphicFile->init(demo);
    ui->popGraphicParamsFile->init(demo);

    const classSections &s = *demo.sections;
    const float alphaMode = s.GetParameter(section, 1);
    // -1 is the off code, compared exactly as stored.
    ui->chkEnableAlpha->setChecked(alphaMode != -1.0f);
    // With the off code, setCode selects no mode row.
    ui->popAlphaMode->setCode(toInt32(alphaMode));
    // The sliders hold hundredths; QSlider limits any stored value to its own range.
    ui->sldIniAlpha->setValue(toInt32(s.GetParameter(section, 2)));
    ui->sldEndAlpha->setValue(toInt32(s.GetParameter(section, 3)));

    const int source = s.GetBlending(section, 1);
    ui->chkEnableBlending->setChecked(source != -1);
    // With blending off, the two popups keep whatever they showed before.
    if (source != -1) {
        ui->popSRCBlending->setCode(source);
        ui->popDSTblending->setCode(s.GetBlending(section, 2));
    }

    ui->popGraphicFile->selectText(s.GetString(section, 1));
    ui->popGraphicParamsFile->selectText(s.GetString(section, 2));
}

void ImageSectionControls::write(classSections &s, int section) const
{
    if (ui->chkEnableAlpha->isChecked()) {
        // No mode row chosen stores the off code again: the test stays off.
        s.SetParameter(section, 1, float(ui->popAlphaMode->code().value_or(-1)));
        s.SetParameter(section, 2, float(ui->sldIniAlpha->value()));
        s.SetParameter(section, 3, float(ui->sldEndAlpha->value()));
    } else {
        // Only the first slot is written, so slots 2 and 3 keep their values for when the box is
        // ticked again.
        s.SetParameter(section, 1, -1.0f);
    }

    mnuBlending::writePair(
        s, section, ui->chkEnableBlending->isChecked(), *ui->popSRCBlending, *ui->popDSTblending);

    // A popup with no selected row leaves the stored file name as it was.
    if (ui->popGraphicFile->currentIndex() != -1)
        s.SetString(section, 1, ui->popGraphicFile->currentText());
    if (ui->popGraphicParamsFile->currentIndex() != -1)
        s.SetString(section, 2, ui->popGraphicParamsFile->currentText());
}

void ImageSectionControls::chkEnableAlpha_Action()
{
    const bool enabled = ui->chkEnableAlpha->isChecked();
    // All the alpha labels, the mode popup, both sliders and both texts follow the box.
    for (QWidget *control : std::initializer_list<QWidget *> { ui->lblAlphaEnd,
                                                               ui->lblAlphaStart,
                                                               ui->lblAlphaMode,
                                                               ui->popAlphaMode,
                                                               ui->sldIniAlpha,
                                                               ui->sldEndAlpha,
                                                               ui->txtIniAlpha,
                                                               ui->txtEndAlpha })
        control->setEnabled(enabled);
    // changed is emitted only after the controls are enabled or disabled.
    emit changed();
}

void ImageSectionControls::chkEnableBlending_Action()
{
    const bool enabled = ui->chkEnableBlending->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *> {
             ui->lblBlendDestination, ui->lblBlendSource, ui->popSRCBlending, ui->popDSTblending })
        control->setEnabled(enabled);
    emit changed();
}

void ImageSectionControls::sldIniAlpha_ValueChanged()
{
    // The text is updated before changed goes out, so listeners see both in step.
    ui->txtIniAlpha->setText(alphaText(ui->sldIniAlpha->value()));
    emit changed();
}

void ImageSectionControls::sldEndAlpha_ValueChanged()
{
    ui->txtEndAlpha->setText(alphaText(ui->sldEndAlpha->value()));
    emit changed();
}
