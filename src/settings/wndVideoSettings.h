#pragma once

#include "editors/UnconfirmedValues.h"

#include <QDialog>

#include <memory>

class classDemo;
namespace Ui {
class wndVideoSettings;
}

// The Video Settings window: the engine's screen, its render-to-texture size and texture
// detail, and the list of render targets of one open project, written back on OK. One window
// serves every project window and may outlive the one whose project it edits, so it holds that
// project itself until it closes. The render targets are rows of text in the list until OK.
class wndVideoSettings : public QDialog, public UnconfirmedValues
{
    Q_OBJECT
public:
    // The open window, or a new, hidden one.
    static wndVideoSettings *instance();
    ~wndVideoSettings() override;

    // Shows the project's values and render targets, and makes OK write to this project from
    // now on; brings the window to the front. Edits not yet confirmed are dropped for the same
    // project, and asked about first for another: they stay when the user cancels.
    void init(const std::shared_ptr<classDemo> &demo);

    void btnOK_Action();
    void btnCancel_Action();
    void sldTextureDetail_ValueChanged(int value);
    // The list's context menu: create a render target, delete the selected one.
    void lbxFBOConfiguration_ConstructContextualMenu();
    void lbxFBOConfiguration_ContextualMenuAction(const QString &item);
    // A click in a size or format cell offers that column's texts for the cell.
    void lbxFBOConfiguration_CellClick(int row, int column);
    void cmnFBOOptions_Action(const QString &item);

private:
    wndVideoSettings();
    void addRow(const QString &width, const QString &height, const QString &format);
    void renumber();

    std::unique_ptr<Ui::wndVideoSettings> ui;
    std::shared_ptr<classDemo> demo;
    // The text last chosen in the cell menu; emptied before each opening.
    QString selectedItem;
    // What OK stores as the texture detail: the slider's value once it moved, until then the
    // project's own, which may lie outside the slider's range.
    int m_textureDetail = 0;
};
