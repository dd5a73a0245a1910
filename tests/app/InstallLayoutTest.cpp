/*
 * Tests how InstallLayout finds the installed data folder from the binary folder and seeds a user
 * folder from it. The fixture builds a temporary install tree: an empty bin/ beside
 * share/lumivox/Engines/Marovin, which holds a default project file and an owner-executable engine
 * file. The tests check the data folder lookup, that seeding copies the tree and keeps the engine
 * runnable, that a second seeding keeps the user's edits, and that seeding into a path under a
 * plain file returns false.
 */
#include "app/InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/FolderFiles.h"

#include <gtest/gtest.h>

namespace {

// An installation: bin/ and share/lumivox/ with the starter engine folder.
class InstallLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(root.filePath(QStringLiteral("bin")));
        const QString engine = root.filePath(QStringLiteral("share/lumivox/Engines/Marovin"));
        ASSERT_TRUE(FolderFiles::put(
            FolderItem(engine + QStringLiteral("/Default Project/Project.vqp")), "project"));
        ASSERT_TRUE(FolderFiles::put(FolderItem(engine + QStringLiteral("/Marovin")), "engine"));
        // Owner read, write and execute, so the seeding test can check that the executable bit
        // survives into the user folder.
        QFile(engine + QStringLiteral("/Marovin"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString installed() const { return root.filePath(QStringLiteral("share/lumivox")); }
    QString user() const { return root.filePath(QStringLiteral("home/.local/share/lumivox")); }

    // Every test gets a fresh tree, which is removed with the fixture.
    QTemporaryDir root;
};

TEST_F(InstallLayoutTest, FindsTheInstalledDataBesideTheBinaryFolder)
{
    EXPECT_EQ(InstallLayout::installedDataFolder(root.filePath(QStringLiteral("bin"))),
              installed());
    // One level deeper there is no share/lumivox beside the given folder, so the result is empty.
    EXPECT_TRUE(
        InstallLayout::installedDataFolder(root.filePath(QStringLiteral("bin/tools"))).isEmpty());
}

TEST_F(InstallLayoutTest, SeedsTheUserFolderOnceAndKeepsTheEngineRunnable)
{
    ASSERT_TRUE(InstallLayout::seedUserFolder(installed(), user()));
    const QString engine = user() + QStringLiteral("/Engines/Marovin");
    EXPECT_EQ(
        FolderFiles::read(FolderItem(engine + QStringLiteral("/Default Project/Project.vqp"))),
        "project");
    EXPECT_TRUE(QFileInfo(engine + QStringLiteral("/Marovin")).isExecutable());

    // The user's own changes survive the next start.
    ASSERT_TRUE(FolderFiles::put(
        FolderItem(engine + QStringLiteral("/Default Project/Project.vqp")), "changed"));
    // This second seeding runs over an existing user folder and must leave the edited project file
    // alone.
    ASSERT_TRUE(InstallLayout::seedUserFolder(installed(), user()));
    EXPECT_EQ(
        FolderFiles::read(FolderItem(engine + QStringLiteral("/Default Project/Project.vqp"))),
        "changed");
}

TEST_F(InstallLayoutTest, AnUnwritableUserFolderIsReported)
{
    // Because home/file is a plain file, nothing can be created under it.
    ASSERT_TRUE(
        FolderFiles::put(FolderItem(root.filePath(QStringLiteral("home/file"))), "not a folder"));
    EXPECT_FALSE(InstallLayout::seedUserFolder(installed(),
                                               root.filePath(QStringLiteral("home/file/lumivox"))));
}

} // namespace
