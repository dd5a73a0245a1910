#pragma once

#include <QString>

// Hands a file to the desktop's default application for its type, the way a double click in
// the file manager would. Tests catch the hand-over with QDesktopServices::setUrlHandler("file").
namespace DesktopLaunch {

// False when nothing took the file (no desktop, or no application for its type).
bool Launch(const QString &path);

} // namespace DesktopLaunch
