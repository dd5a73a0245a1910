#pragma once

#include "SectionEditorWindow.h"

#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class wndCamera;
}

// The editor of a camera section: the camera file the engine follows and the free-camera
// flag. "Apply" stores both and sends the section to the engines; the window stays open.
// "Edit..." hands the chosen camera file to the camera key-point editor, once one is set.
class wndCamera : public SectionEditorWindow
{
    Q_OBJECT
public:
    // Opens the camera key-point editor on a camera file (its path below the pool) of the
    // project. The key-point editor sets it; until then "Edit..." stays disabled.
    using EditOpener = std::function<void(std::shared_ptr<classDemo> demo, QString cameraName)>;
    static void setEditOpener(EditOpener opener);

    // The open editor, or a new, hidden one in its designer state.
    static wndCamera *instance();
    ~wndCamera() override;

    // Lists the camera files, selects the section's, sets the free-camera box and shows the
    // window; without any camera file it says so first and offers nothing to apply.
    void init(std::shared_ptr<classDemo> demo, int section) override;

private:
    explicit wndCamera(QWidget *parent);

    void btnOK_Action();
    void btnCancel_Action();
    void btnEdit_Action();
    // "Edit..." is there to press while a file is chosen and the key-point editor exists.
    void popCameraFile_Change();

    std::unique_ptr<Ui::wndCamera> ui;
};
