/*
 * Checks where AppFolders finds the program's folder and its resources: by default the
 * executable's folder and a resources folder inside it, with LUMIVOX_APP_FOLDER moving both and
 * LUMIVOX_RESOURCES moving the resources alone.
 */
#include "platform/AppFolders.h"
#include "support/EnvironmentGuard.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AppFolders, DefaultToTheExecutablesFolder)
{
    // Guards are taken on both variables before either is changed.
    EnvironmentGuard app("LUMIVOX_APP_FOLDER");
    EnvironmentGuard resources("LUMIVOX_RESOURCES");
    qunsetenv("LUMIVOX_APP_FOLDER");
    qunsetenv("LUMIVOX_RESOURCES");
    EXPECT_EQ(AppFolders::applicationFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(AppFolders::resourcesFolder(), QCoreApplication::applicationDirPath() + "/resources");
}

TEST(AppFolders, EnvironmentMovesThem)
{
    EnvironmentGuard app("LUMIVOX_APP_FOLDER");
    EnvironmentGuard resources("LUMIVOX_RESOURCES");
    QTemporaryDir appFolder;
    QTemporaryDir resourceFolder;
    // A trailing slash on the variable is dropped from the folder returned.
    qputenv("LUMIVOX_APP_FOLDER", (appFolder.path() + "/").toUtf8());
    qunsetenv("LUMIVOX_RESOURCES");
    EXPECT_EQ(AppFolders::applicationFolder(), appFolder.path());
    EXPECT_EQ(AppFolders::resourcesFolder(), appFolder.path() + "/resources");
    qputenv("LUMIVOX_RESOURCES", resourceFolder.path().toUtf8());
    EXPECT_EQ(AppFolders::resourcesFolder(), resourceFolder.path());
}

} // namespace
