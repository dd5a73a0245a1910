/*
 * Tests the HTML log report's helpers: the file name made from a timestamp, the report text with
 * its date line and row counting, cancellation, and the clock that tests can replace.
 */
#include "traceexport/HtmlLogReport.h"
#include "traceexport/ExportProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlLogReport, TheSuggestedNameRunsTheNumbersTogetherWithoutLeadingZeros)
{
    struct Case
    {
        QDateTime timestamp;
        const char *name;
    };
    // 5 March 2011 at 09:07:03 runs together as 532011 and 973; the second and third cases both
    // give 1112011 for the date, so only their times differ.
    const Case cases[] = {
        { { QDate(2011, 3, 5), QTime(9, 7, 3) }, "Log_OBN_TQ_532011_973.html" },
        { { QDate(2011, 1, 11), QTime(0, 0, 0) }, "Log_OBN_TQ_1112011_000.html" },
        { { QDate(2011, 11, 1), QTime(23, 59, 59) }, "Log_OBN_TQ_1112011_235959.html" },
        { { QDate(2024, 12, 31), QTime(12, 30, 5) }, "Log_OBN_TQ_31122024_12305.html" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlLogReport::suggestedFileName(c.timestamp), QLatin1String(c.name));
    }
}

TEST(HtmlLogReport, TheDateIsPaddedAndTheRowsCountAsTheyGo)
{
    const QList<QStringList> rows = { { "1", "Log", "a" }, { "2", "Comm", "b" } };
    ExportProgress progress(rows.size());
    const auto report = HtmlLogReport::build(rows, QDate(2011, 3, 5), progress);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->contains("\n<cite>Date:2011-03-05</cite> <br>\n"));
    EXPECT_EQ(progress.done(), 2);

    ExportProgress cancelled(rows.size());
    // A progress cancelled before the build starts makes it return no report at all.
    cancelled.cancel();
    EXPECT_FALSE(HtmlLogReport::build(rows, QDate(2011, 3, 5), cancelled).has_value());
}

TEST(HtmlLogReport, TheClockIsTheSystemsUntilATestSetsOne)
{
    const QDateTime fixed(QDate(2011, 3, 5), QTime(9, 7, 3));
    HtmlLogReport::setClock([fixed] { return fixed; });
    EXPECT_EQ(HtmlLogReport::now(), fixed);
    // An empty function restores the system clock, checked to within five seconds.
    HtmlLogReport::setClock({});
    EXPECT_LE(std::abs(HtmlLogReport::now().secsTo(QDateTime::currentDateTime())), 5);
}

} // namespace
