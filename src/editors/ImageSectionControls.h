#pragma once

#include <QWidget>

#include <memory>

class classDemo;
class classSections;
class QComboBox;

namespace Ui {
class ImageSectionControls;
}

// The controls that the 3D and the 2D image section editors share, laid out as both windows
// show them: the alpha test and the blending, each with its "Enabled" box, and the graphic
// and path file. They load an image section's slots and write them back; the window decides
// when.
class ImageSectionControls : public QWidget
{
    Q_OBJECT
public:
    explicit ImageSectionControls(QWidget *parent = nullptr);
    ~ImageSectionControls() override;

    // Lists the project's graphic and path files, then shows the section's alpha test,
    // blending and files. A stored file that is not listed leaves its popup as the listing
    // left it; alpha test -1 shows the box cleared and no mode, blending -1 the box cleared.
    void load(const classDemo &demo, int section);
    // Writes what the controls show into the section: with a box cleared only the off code
    // into the group's first slot, so that ticking it again brings the other values back; a
    // file popup without a selected row leaves its slot as it is.
    void write(classSections &sections, int section) const;

    QComboBox *popGraphicParamsFile() const;

signals:
    // A control's value changed, by the user or by load, once its own effects are done.
    void changed();

private:
    void chkEnableAlpha_Action();
    void chkEnableBlending_Action();
    void sldIniAlpha_ValueChanged();
    void sldEndAlpha_ValueChanged();

    std::unique_ptr<Ui::ImageSectionControls> ui;
};
