#include "registerAssetEditors.h"

#include "editors/wndCamera.h"
#include "wndCamEditor.h"

void registerAssetEditors()
{
    wndCamera::setEditOpener(&wndCamEditor::open);
}
