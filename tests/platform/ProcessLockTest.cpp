/*
 * Tests ProcessLock on a folder. Building one tries to take that folder's lock and reports Held,
 * HeldElsewhere or Unavailable, with a reason from why() on failure. A hold lasts as long as the
 * object or its process, and LockHolderProcess acts as a second process competing for it. The
 * cases cover one holder even within a process, release on destruction and on a kill, and no file
 * left in the folder. They also cover holding through changes inside the folder and through a
 * link, that a child program does not keep the lock, and refusing non-folders without opening or
 * creating them.
 */
#include "platform/ProcessLock.h"
#include "support/FolderFiles.h"
#include "support/LockHolderProcess.h"
#include "support/PermissionsBind.h"
#include "support/TrapFifo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

using State = ProcessLock::State;

class ProcessLockTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    // temp is declared before folder, so it exists when this initializer runs. Each test gets a
    // fresh folder named Marovin under it.
    QString folder = temp.filePath(QStringLiteral("Marovin"));
    // The folder must exist first, because a missing path is Unavailable.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder)); }
};

TEST_F(ProcessLockTest, OneHolderAtATimeAndTheNextOnceItLetsGo)
{
    auto first = std::make_unique<ProcessLock>(folder);
    EXPECT_EQ(first->state(), State::Held);
    {
        // Another object of the same process is another holder.
        const ProcessLock second(folder);
        // A second object in the same process cannot take the lock. Its why() is empty because
        // nothing failed.
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        EXPECT_TRUE(second.why().isEmpty());
    }
    LockHolderProcess other(folder);
    EXPECT_FALSE(other.holds()) << "another process";

    first.reset();
    // After the holder is destroyed the folder lists nothing, even hidden entries, so the lock
    // keeps no file inside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList())
        << "the lock leaves nothing in the folder";
    EXPECT_EQ(ProcessLock(folder).state(), State::Held);
}

TEST_F(ProcessLockTest, AnotherProcessHoldsItUntilItEndsAndACrashLeavesNothingHeld)
{
    LockHolderProcess other(folder);
    ASSERT_TRUE(other.holds());
    EXPECT_EQ(ProcessLock(folder).state(), State::HeldElsewhere);

    // After the holder is killed, the next lock gets Held with no cleanup step.
    other.kill();
    EXPECT_EQ(ProcessLock(folder).state(), State::Held);
}

// Whatever is done inside the folder, or to its rights, a holder keeps it; reached through a
// link, it is the folder the link leads to that is held.
TEST_F(ProcessLockTest, NothingDoneInsideTheFolderOrToItsRightsLetsItGo)
{
    struct Case
    {
        const char *name;
        std::function<void()> change;
    };
    const QString link = temp.filePath(QStringLiteral("link"));
    // The lock is taken through this link but probed by the real path, so it is the target folder
    // that is held.
    ASSERT_TRUE(QFile::link(folder, link));
    const Case cases[] = {
        { "every item inside removed",
          [&] {
              // A file with the lock-like name is made and removed, and the hold must survive
              // that.
              ASSERT_TRUE(FolderFiles::put(FolderItem(folder + "/Lumivox.lock"), ""));
              ASSERT_TRUE(QFile::remove(folder + "/Lumivox.lock"));
          } },
        { "a pipe, a link and a folder put inside",
          [&] {
              ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0644), 0);
              ASSERT_TRUE(QFile::link(temp.filePath("nowhere"), folder + "/dangling"));
              ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
          } },
        { "the folder made read-only", [&] { ASSERT_EQ(::chmod(QFile::encodeName(folder), 0555), 0); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a fresh lock through the link, released when the iteration ends. Changes
        // from earlier cases stay in place, so later cases run on top of them.
        const ProcessLock held(link);
        ASSERT_EQ(held.state(), State::Held);
        c.change();
        const PermissionsBind bound;
        EXPECT_EQ(ProcessLock(folder).state(), State::HeldElsewhere);
        LockHolderProcess other(folder);
        EXPECT_FALSE(other.holds());
    }
    // Write rights come back so the temporary folder and the items left inside it can be removed.
    ASSERT_EQ(::chmod(QFile::encodeName(folder), 0755), 0);
}

// A program started while the lock is held, such as the local engine, outlives the editor; it
// must not keep the engine folder from the next editor.
TEST_F(ProcessLockTest, AProgramStartedWhileHeldDoesNotHoldIt)
{
    auto lock = std::make_unique<ProcessLock>(folder);
    ASSERT_EQ(lock->state(), State::Held);
    QProcess started;
    started.start(QStringLiteral("sleep"), { QStringLiteral("30") });
    ASSERT_TRUE(started.waitForStarted());
    // The child started while the lock was held keeps running after release, yet the next lock
    // gets Held.
    lock.reset();
    EXPECT_EQ(ProcessLock(folder).state(), State::Held);
    started.kill();
    started.waitForFinished();
}

// What is not a folder that can be opened cannot be locked, and says why; nothing there is
// opened as a file or changed.
TEST_F(ProcessLockTest, WhatIsNoFolderToOpenIsLeftAloneAndSaidUnavailable)
{
    struct Case
    {
        const char *name;
        QString path;
        const char *why;
    };
    // This file's "kept" content is checked at the end to show the probe did not change it.
    ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath("file")), "kept"));
    ASSERT_TRUE(QFile::link(temp.filePath("nowhere"), temp.filePath("dangling")));
    TrapFifo fifo(temp.filePath("fifo"));
    // The pipe is checked at the end to show that no reader opened it during the probe.
    ASSERT_TRUE(fifo.made());
    const QString unreadable = temp.filePath("unreadable");
    ASSERT_TRUE(QDir().mkpath(unreadable));
    // Mode 0311 gives the owner write and search but no read, so opening the folder fails with
    // Permission denied.
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable), 0311), 0);
    const Case cases[] = {
        { "missing folder", temp.filePath("missing"), "No such file or directory" },
        { "link to nothing", temp.filePath("dangling"), "No such file or directory" },
        { "file", temp.filePath("file"), "Not a directory" },
        { "pipe", temp.filePath("fifo"), "Not a directory" },
        { "folder that cannot be read", unreadable, "Permission denied" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PermissionsBind bound;
        const ProcessLock lock(c.path);
        EXPECT_EQ(lock.state(), State::Unavailable);
        // The reasons are the standard system error texts for ENOENT, ENOTDIR and EACCES.
        EXPECT_EQ(lock.why().toStdString(), c.why);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable), 0755), 0);
    EXPECT_EQ(FolderFiles::read(FolderItem(temp.filePath("file"))), "kept");
    EXPECT_FALSE(fifo.releasedAReader());
    // A missing folder is reported, never created.
    EXPECT_FALSE(QFile::exists(temp.filePath("missing")));
}

} // namespace
