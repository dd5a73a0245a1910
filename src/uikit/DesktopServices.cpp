/*
 * Sends every open through one installable opener, falling back to QDesktopServices when none is
 * set; openFile wraps the path as a file URL first.
 */
#include "DesktopServices.h"

#include <QDesktopServices>

namespace DesktopServices {

namespace {

Opener &installed()
{
    static Opener opener;
    return opener;
}

} // namespace

bool open(const QUrl &address)
{
    return installed() ? installed()(address) : QDesktopServices::openUrl(address);
}

bool openFile(const QString &path)
{
    return open(QUrl::fromLocalFile(path));
}

void setOpener(Opener opener)
{
    installed() = std::move(opener);
}

} // namespace DesktopServices
