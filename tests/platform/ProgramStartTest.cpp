#include "platform/ProgramStart.h"
#include "support/FolderFiles.h"
#include "support/TrapFifo.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
        ASSERT_EQ(start.start("/bin/sh",
                              { "-c", c.script },
                              folder.path(),
                              folder.filePath("program.log"),
                              c.startPeriodMs),
                  "");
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
    ASSERT_EQ(start.start("/bin/sh",
                          { "-c", "echo 'port taken' >&2; exit 1" },
                          folder.path(),
                          folder.filePath("program.log")),
              "");
    ASSERT_TRUE(watchEnded.wait(60000));
    QTest::qWait(100);
    EXPECT_EQ(reports.join(u'|').toStdString(), "port taken");
    EXPECT_EQ(watchEnded.size(), 1);
    EXPECT_FALSE(start.isWatching());
}

// A program that runs on past its start writes on into its log, which each start begins
// afresh, under the log's name: never into a file that is gone from its folder.
TEST(ProgramStart, AProgramThatRunsOnWritesIntoItsLogUnderItsName)
{
    QTemporaryDir folder;
    const QString log = folder.filePath("program.log");
    ASSERT_TRUE(FolderFiles::put(FolderItem(log), "what the last start said\n"));
    ProgramStart start;
    QSignalSpy watchEnded(&start, &ProgramStart::watchEnded);
    ASSERT_EQ(start.start("/bin/sh",
                          { "-c",
                            "echo early >&2; while [ ! -e go ]; do sleep 0.05; done; "
                            "echo late >&2; touch done" },
                          folder.path(),
                          log,
                          200),
              "");
    ASSERT_TRUE(watchEnded.wait(60000));
    ASSERT_TRUE(FolderFiles::put(FolderItem(folder.filePath("go")), ""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder.filePath("done")); }, 30000));
    EXPECT_EQ(FolderFiles::read(FolderItem(log)), "early\nlate\n");
}

// A log name that holds a link or a pipe is neither followed nor waited on: the program starts,
// its output goes where the editor's goes, and what the link names stays as it was.
TEST(ProgramStart, ALogNameThatIsNotAFileIsLeftAlone)
{
    QTemporaryDir folder;
    const QString log = folder.filePath("program.log");
    const QString elsewhere = folder.filePath("elsewhere");
    ASSERT_TRUE(FolderFiles::put(FolderItem(elsewhere), "kept"));
    std::unique_ptr<TrapFifo> pipe;
    struct Case
    {
        const char *name;
        std::function<void()> make;
    };
    const Case cases[] = {
        { "a link", [&] { ASSERT_TRUE(QFile::link(elsewhere, log)); } },
        { "a pipe",
          [&] {
              pipe = std::make_unique<TrapFifo>(log);
              ASSERT_TRUE(pipe->made());
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log);
        pipe.reset();
        c.make();
        ProgramStart start;
        QSignalSpy ended(&start, &ProgramStart::endedEarly);
        ASSERT_EQ(start.start("/bin/sh", { "-c", "exit 1" }, folder.path(), log), "");
        ASSERT_TRUE(ended.wait(60000));
        EXPECT_EQ(ended.at(0).at(0).toString(), "");
        if (pipe) {
            EXPECT_FALSE(pipe->releasedAWriter());
        }
    }
    EXPECT_EQ(FolderFiles::read(FolderItem(elsewhere)), "kept");
}

TEST(ProgramStart, AProgramThatCannotBeStartedSaysWhyAtOnce)
{
    QTemporaryDir folder;
    ProgramStart start;
    QSignalSpy watchEnded(&start, &ProgramStart::watchEnded);
    const QString missing = folder.filePath("no-such-program");
    const QString failure = start.start(missing, {}, folder.path(), folder.filePath("program.log"));
    EXPECT_TRUE(failure.startsWith("Could not start " + missing + ": ")) << failure.toStdString();
    EXPECT_FALSE(start.isWatching());
    EXPECT_TRUE(watchEnded.isEmpty());
}

} // namespace
