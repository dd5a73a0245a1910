#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The desktop's own handling of an address: a web page goes to the user's browser, a local file
// to the application the desktop opens its kind with. Every such hand-over of the program goes
// through here, so that tests can watch it instead of starting other programs.
namespace DesktopServices {

// Hands the address to the desktop; false when nothing took it.
bool open(const QUrl &address);
// Opens a local file or folder with its default application; false when nothing took it.
bool openFile(const QString &path);

// Tests see the addresses instead, and say whether something took them; an empty opener
// restores the desktop's.
using Opener = std::function<bool(const QUrl &)>;
void setOpener(Opener opener);

} // namespace DesktopServices
