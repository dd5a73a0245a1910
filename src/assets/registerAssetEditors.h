#pragma once

// Hands the asset editors to the windows below the application that open them: the camera
// section editor's "Edit..." opens the Camera Editor, and the file browser opens text assets
// in new text editors. Start-up calls it once.
void registerAssetEditors();
