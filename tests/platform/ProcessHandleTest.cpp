#include "platform/ProcessHandle.h"
#include "platform/ProgramStart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program started is known by its handle for as long as the handle lives, after the start's
// watch is gone too; ending it asks first and forces a program that does not listen.
TEST(ProcessHandle, EndsTheProgramItHoldsWhetherOrNotTheProgramListens)
{
    struct Case
    {
        const char *name;
        const char *script;
    };
    const Case cases[] = {
        { "ends when asked", ": > ready; exec sleep 30" },
        { "does not listen", "trap '' TERM; : > ready; exec sleep 30" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        auto start = std::make_unique<ProgramStart>();
        ASSERT_EQ(start->start("/bin/sh", { "-c", c.script }, folder.path(), QString()), "");
        ProcessHandle program = start->process();
        start.reset();
        ASSERT_TRUE(program.isRunning());
        // Asked to end only once it is set to listen, or not.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder.filePath("ready")); }));
        const ProcessHandle second = program.duplicate();

        EXPECT_TRUE(program.end(300));
        EXPECT_FALSE(program.isRunning());
        EXPECT_FALSE(second.isRunning());
        // Ended already, it is ended again at once.
        EXPECT_TRUE(program.end(300));
    }
}

TEST(ProcessHandle, AnEmptyHandleHoldsNoProgram)
{
    ProcessHandle none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.isRunning());
    EXPECT_TRUE(none.end(0));
    EXPECT_TRUE(none.duplicate().isEmpty());
    EXPECT_TRUE(ProcessHandle::of(0).isEmpty());
}

} // namespace
