#include "platform/ProcessLock.h"
#include "support/FolderFiles.h"
#include "support/LockHolderProcess.h"
#include "support/TrapFifo.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using State = ProcessLock::State;

class ProcessLockTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    QString path = temp.filePath(QStringLiteral("Lumivox.lock"));
};

TEST_F(ProcessLockTest, OneHolderAtATimeAndTheNextOnceItLetsGo)
{
    auto first = std::make_unique<ProcessLock>(path);
    EXPECT_EQ(first->state(), State::Held);
    EXPECT_TRUE(QFile::exists(path));
    {
        // Another object of the same process is another holder.
        const ProcessLock second(path);
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        EXPECT_TRUE(second.why().isEmpty());
    }
    LockHolderProcess other(path);
    EXPECT_FALSE(other.holds()) << "another process";

    first.reset();
    EXPECT_TRUE(QFile::exists(path)) << "the file stays for the next holder";
    EXPECT_EQ(ProcessLock(path).state(), State::Held);
}

TEST_F(ProcessLockTest, AnotherProcessHoldsItUntilItEndsAndACrashLeavesNothingHeld)
{
    LockHolderProcess other(path);
    ASSERT_TRUE(other.holds());
    EXPECT_EQ(ProcessLock(path).state(), State::HeldElsewhere);

    other.kill();
    ASSERT_TRUE(QFile::exists(path)) << "a crash leaves the lock file behind";
    EXPECT_EQ(ProcessLock(path).state(), State::Held);
}

// A program started while the lock is held, such as the local engine, outlives the editor; it
// must not keep the engine folder from the next editor.
TEST_F(ProcessLockTest, AProgramStartedWhileHeldDoesNotHoldIt)
{
    auto lock = std::make_unique<ProcessLock>(path);
    ASSERT_EQ(lock->state(), State::Held);
    QProcess started;
    started.start(QStringLiteral("sleep"), { QStringLiteral("30") });
    ASSERT_TRUE(started.waitForStarted());
    lock.reset();
    EXPECT_EQ(ProcessLock(path).state(), State::Held);
    started.kill();
    started.waitForFinished();
}

TEST_F(ProcessLockTest, WhatIsNoLockFileIsLeftAloneAndSaidUnavailable)
{
    struct Case
    {
        const char *name;
        QString path;
        const char *why;
    };
    ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath("target")), "kept"));
    ASSERT_TRUE(QFile::link(temp.filePath("target"), temp.filePath("link")));
    TrapFifo fifo(temp.filePath("fifo"));
    ASSERT_TRUE(fifo.made());
    const Case cases[] = {
        { "missing folder", temp.filePath("missing/Lumivox.lock"), "No such file or directory" },
        { "link", temp.filePath("link"), "Too many levels of symbolic links" },
        { "pipe", temp.filePath("fifo"), "It is not a plain file." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessLock lock(c.path);
        EXPECT_EQ(lock.state(), State::Unavailable);
        EXPECT_EQ(lock.why().toStdString(), c.why);
    }
    EXPECT_EQ(FolderFiles::read(FolderItem(temp.filePath("target"))), "kept");
    EXPECT_FALSE(fifo.releasedAReader());
    EXPECT_FALSE(QFile::exists(temp.filePath("missing")));
}

} // namespace
