#pragma once

#include "editors/UnconfirmedValues.h"
#include "model/Color.h"
#include "model/classDemo.h"

#include <QDialog>

#include <memory>

class PictureLoader;
class QComboBox;
namespace Ui {
class wndLoaderSettings;
}

// The Loader Settings window: the loading screen of one open project, its two graphics and its
// progress bar's colour, alpha and place, written back on OK. The preview shows the graphic of
// the radio button that is on, with the bar drawn over it, and the bar is moved by dragging it
// there. One window serves every project window and may outlive the one whose project it
// edits, so it holds that project itself until it closes.
class wndLoaderSettings : public QDialog, public UnconfirmedValues
{
    Q_OBJECT
public:
    // The open window, or a new, hidden one.
    static wndLoaderSettings *instance();
    ~wndLoaderSettings() override;

    // Shows the project's loading screen, and makes OK write to this project from now on;
    // brings the window to the front. Edits not yet confirmed are dropped for the same project,
    // and asked about first for another: they stay when the user cancels.
    void init(const std::shared_ptr<classDemo> &demo);

protected:
    // The bar's place, dragged in the preview.
    QStringList valuesBeyondControls() const override;

private:
    wndLoaderSettings();

    void btnOK_Action();
    void btnCancel_Action();
    void popInitialGFX_Change();
    void popFinalGFX_Change();
    void sldBarAlpha_ValueChanged(int value);
    void radInitial_Action();
    void radFinal_Action();
    void cnvPreview_Refreshed(QPainter &painter);
    void cnvPreview_MouseMove(int x, int y);
    void cnvPreview_MouseDrag(int x, int y);
    void cnvPreview_MouseExit();
    void borderColorSelector_ColorChanged(Color c);
    void barColorSelector_ColorChanged(Color c);

    // Shows the picture of the popup's selected row in the preview once it is decoded; none
    // without a row.
    void showGraphic(const QComboBox *popup);
    void refreshProgressBar(QPainter &painter) const;

    std::unique_ptr<Ui::wndLoaderSettings> ui;
    std::shared_ptr<classDemo> demo;
    PictureLoader *pictureLoader;
    // The window's own copies of the bar, until OK.
    classDemo::Coords progressBarCoords {};
    classDemo::Coords progressBarBorderCoords {};
    Color progressBarColor = RGB(255, 255, 255);
    Color progressBarBorderColor = RGB(255, 0, 0);
};
