/*
 * Stores the editors' open functions as openers, so the windows that call them need not include
 * them.
 */
#include "registerAssetEditors.h"

#include "editing/TextAssetEditors.h"
#include "editors/wndCamera.h"
#include "wndCamEditor.h"
#include "wndTextEditor.h"

void registerAssetEditors()
{
    wndCamera::setEditOpener(&wndCamEditor::open);
    TextAssetEditors::setOpener(
        [](const FolderItem &file, TextAssetHost &host) { wndTextEditor::open(file, host); });
}
