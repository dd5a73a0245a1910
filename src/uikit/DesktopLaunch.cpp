/*
 * Converts the path to a local file URL and asks QDesktopServices to open it.
 */
#include "DesktopLaunch.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopLaunch::Launch(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
