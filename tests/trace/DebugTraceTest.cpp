/*
 * Checks the debug trace: names for levels, conversion of tick counts in sixtieths of a second to
 * text, and the shared log that trace appends to while announcing each new entry's index. The
 * fixture installs a tick source that returns its own ticks member, so times are exact. Afterwards
 * it restores the default clock by passing an empty function.
 */
#include "trace/DebugTrace.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class DebugTraceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DebugTrace::setTickSource([this] { return ticks; });
    }
    void TearDown() override { DebugTrace::setTickSource({}); }

    quint32 ticks = 0;
};

TEST_F(DebugTraceTest, LevelNames)
{
    // Levels 0 to 6 have names; any other value, the int minimum included, is shown as its number.
    const struct Case
    {
        int level;
        const char *name;
    } cases[] = {
        {0, "Undefined"},
        {1, "Critical"},
        {2, "Error"},
        {3, "Warning"},
        {4, "Log"},
        {5, "Debug"},
        {6, "Comm"},
        {7, "7"},
        {-1, "-1"},
        {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(DebugTrace::levelName(c.level), QString::fromLatin1(c.name));
    }
}

TEST_F(DebugTraceTest, TimeTextIsSecondsFromSixtieths)
{
    EXPECT_EQ(DebugTrace::timeText(0), "0");
    EXPECT_EQ(DebugTrace::timeText(60), "1");
    EXPECT_EQ(DebugTrace::timeText(90), "1.5");
    // One tick is 1/60 s, printed in full; the largest 32-bit count, 4294967295 / 60 =
    // 71582788.25, stays exact.
    EXPECT_EQ(DebugTrace::timeText(1), "0.016666666666666666");
    EXPECT_EQ(DebugTrace::timeText(0xFFFFFFFFu), "71582788.25");
}

TEST_F(DebugTraceTest, EntriesKeepOrderTextAndTime)
{
    // The log is shared across tests, so positions are counted from its size before this test.
    const qsizetype first = DebugTrace::traceLog().size();
    QSignalSpy added(DebugTrace::notifier(), &DebugTrace::TraceNotifier::entryAdded);

    ticks = 150;
    // 150 ticks give 2.5 s; text is stored as given, line breaks included, and an empty message
    // still makes an entry.
    DebugTrace::trace(QStringLiteral("first\r\nsecond line"), 3);
    DebugTrace::trace(QString(), 7);
    ticks = 151;
    DebugTrace::trace(QStringLiteral("Sent: command::play"), -1);

    const auto &log = DebugTrace::traceLog();
    ASSERT_EQ(log.size(), first + 3);
    EXPECT_EQ(log[first].time, "2.5");
    EXPECT_EQ(log[first].level, "Warning");
    EXPECT_EQ(log[first].message, "first\r\nsecond line");
    EXPECT_EQ(log[first + 1].time, "2.5");
    EXPECT_EQ(log[first + 1].level, "7");
    EXPECT_EQ(log[first + 1].message, "");
    EXPECT_EQ(log[first + 2].time, "2.5166666666666666");
    EXPECT_EQ(log[first + 2].level, "-1");

    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(added[0][0].toInt(), first);
    // Each entryAdded signal carries the index of the new entry in the log.
    EXPECT_EQ(added[2][0].toInt(), first + 2);
}

TEST_F(DebugTraceTest, SystemClockGivesSecondsSinceStart)
{
    // With the default clock the time must be positive and no later than the system uptime from
    // /proc/uptime plus one second of slack.
    DebugTrace::setTickSource({});
    DebugTrace::trace(QStringLiteral("clock"), 4);
    QFile uptime(QStringLiteral("/proc/uptime"));
    ASSERT_TRUE(uptime.open(QIODevice::ReadOnly));
    const double sinceStart = uptime.readAll().split(' ').first().toDouble();
    bool isNumber = false;
    const double traced = DebugTrace::traceLog().last().time.toDouble(&isNumber);
    ASSERT_TRUE(isNumber);
    // The uptime also counts suspended time, which the monotonic clock does not.
    EXPECT_LE(traced, sinceStart + 1.0);
    EXPECT_GT(traced, 0.0);
}

} // namespace
