#include "platform/ProgramStart.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Programs that end during their start-up, or do not, as a shell runs them; a program that
// ends in time is reported with what it printed on its error output, at most 4096 bytes.
TEST(ProgramStart, AProgramThatEndsDuringItsStartIsReportedWithItsErrorOutput)
{
    struct Case
    {
        const char *name;
        const char *script;
        int startPeriodMs;
        bool reported;
        QString output;
    };
    const Case cases[] = {
        { "says why", "echo out; echo 'cannot listen' >&2; exit 1", 30000, true, "cannot listen" },
        { "ends without a word", "exit 0", 30000, true, "" },
        { "says too much",
          "head -c 100000 /dev/zero | tr '\\000' x >&2",
          30000,
          true,
          QString(ProgramStart::MaxOutputBytes, u'x') },
        // Its output goes nowhere, so that nobody waits for it to close.
        { "runs past its start", "exec >/dev/null; sleep 5; echo late >&2", 200, false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ProgramStart start;
        QSignalSpy ended(&start, &ProgramStart::endedEarly);
        QSignalSpy watchEnded(&start, &ProgramStart::watchEnded);
        ASSERT_EQ(start.start("/bin/sh", { "-c", c.script }, folder.path(), c.startPeriodMs), "");
        EXPECT_TRUE(start.isWatching());
        ASSERT_TRUE(watchEnded.wait(60000));
        EXPECT_FALSE(start.isWatching());
        ASSERT_EQ(ended.size(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(ended.at(0).at(0).toString(), c.output);
        }
        EXPECT_EQ(watchEnded.size(), 1);
    }
}

// Whoever hears of the end may show a modal box, whose event loop runs while the ended
// program's handle is still there to be read: the end is reported once, not once more from
// inside each box.
TEST(ProgramStart, AnEndIsReportedOnceToAHandlerThatRunsAnEventLoop)
{
    QTemporaryDir folder;
    ProgramStart start;
    QStringList reports;
    bool boxOpen = false;
    QObject::connect(&start, &ProgramStart::endedEarly, [&](const QString &output) {
        reports.append(output);
        // A box asked for inside the box is counted, not opened, so that the fault fails the
        // test instead of overflowing the stack.
        if (boxOpen)
            return;
        boxOpen = true;
        QEventLoop box;
        QTimer::singleShot(300, &box, &QEventLoop::quit);
        box.exec();
        boxOpen = false;
    });
    QSignalSpy watchEnded(&start, &ProgramStart::watchEnded);
    ASSERT_EQ(start.start("/bin/sh", { "-c", "echo 'port taken' >&2; exit 1" }, folder.path()), "");
    ASSERT_TRUE(watchEnded.wait(60000));
    QTest::qWait(100);
    EXPECT_EQ(reports.join(u'|').toStdString(), "port taken");
    EXPECT_EQ(watchEnded.size(), 1);
    EXPECT_FALSE(start.isWatching());
}

TEST(ProgramStart, AProgramThatCannotBeStartedSaysWhyAtOnce)
{
    QTemporaryDir folder;
    ProgramStart start;
    QSignalSpy watchEnded(&start, &ProgramStart::watchEnded);
    const QString missing = folder.filePath("no-such-program");
    const QString failure = start.start(missing, {}, folder.path());
    EXPECT_TRUE(failure.startsWith("Could not start " + missing + ": ")) << failure.toStdString();
    EXPECT_FALSE(start.isWatching());
    EXPECT_TRUE(watchEnded.isEmpty());
}

} // namespace
