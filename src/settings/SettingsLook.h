#pragma once

class QWidget;

// The look the project settings windows share, given to the surface that holds a window's
// controls: they are placed for Helvetica's metrics at 12 pixels, on a #F3F3F3 ground.
namespace SettingsLook {

void dressSurface(QWidget &surface);

} // namespace SettingsLook
