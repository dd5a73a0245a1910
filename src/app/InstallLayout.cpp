/*
 * Lets an installed copy of the program work from a writable folder. prepare checks in turn that
 * the environment names no application folder, that no engine folder lies beside the binary, and
 * that installed data exists. It then seeds the user's data folder and only after that sets the
 * environment variables that later folder look-ups read, so it must run before any of them.
 */
#include "InstallLayout.h"

#include "model/Files.h"
#include "platform/FolderItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace InstallLayout {

QString installedDataFolder(const QString &binaryFolder)
{
    // cleanPath folds the "..": a binary in /opt/app/bin gives /opt/app/share/lumivox.
    const QString data = QDir::cleanPath(binaryFolder + QStringLiteral("/../share/lumivox"));
    return QDir(data + QStringLiteral("/Engines/Marovin")).exists() ? data : QString();
}

bool seedUserFolder(const QString &installedData, const QString &userFolder)
{
    const QString engineFolder = userFolder + QStringLiteral("/Engines/Marovin");
    // An engine folder already in place is never copied over, so the user's changes survive every
    // later start.
    if (QDir(engineFolder).exists())
        return true;
    if (!QDir().mkpath(userFolder))
        return false;
    Files::CopyFileOrFolder(
        FolderItem(installedData + QStringLiteral("/Engines")), FolderItem(userFolder), QString());
    // The copy's own outcome is not looked at; whether the engine folder now exists decides.
    return QDir(engineFolder).exists();
}

void prepare()
{
    if (qEnvironmentVariableIsSet("LUMIVOX_APP_FOLDER"))
        return;
    const QString binaryFolder = QCoreApplication::applicationDirPath();
    if (QDir(binaryFolder + QStringLiteral("/Engines")).exists())
        return;
    const QString installed = installedDataFolder(binaryFolder);
    if (installed.isEmpty())
        return;
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!seedUserFolder(installed, user))
        return;
    // Set only after a successful seed, so a failed copy leaves the program on its usual folders.
    qputenv("LUMIVOX_APP_FOLDER", QFile::encodeName(user));
    if (!qEnvironmentVariableIsSet("LUMIVOX_RESOURCES"))
        qputenv("LUMIVOX_RESOURCES", QFile::encodeName(installed + QStringLiteral("/resources")));
}

} // namespace InstallLayout
