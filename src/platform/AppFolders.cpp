/*
 * Reads a folder override from an environment variable, made absolute and cleaned, and falls back
 * to a path beside the executable when the variable is unset or empty.
 */
#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// A relative value resolves against the current working directory.
QString fromEnvironment(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString() : QDir::cleanPath(QDir(value).absolutePath());
}

} // namespace

QString AppFolders::applicationFolder()
{
    const QString overridden = fromEnvironment("LUMIVOX_APP_FOLDER");
    return overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
}

QString AppFolders::resourcesFolder()
{
    const QString overridden = fromEnvironment("LUMIVOX_RESOURCES");
    return overridden.isEmpty() ? applicationFolder() + QStringLiteral("/resources") : overridden;
}
