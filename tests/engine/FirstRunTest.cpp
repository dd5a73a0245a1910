#include "engine/classConnector.h"
#include "engine/engines.h"

#include <gtest/gtest.h>

// The counters start with the run: the first data-folder number is 1, the first frame id is 1,
// and every connector takes its ids from the one counter.
TEST(FirstRun, CountersStartAtOneAndAreSharedByEveryConnector)
{
    EXPECT_EQ(engines::getHash(), "1");
    EXPECT_EQ(engines::getHash(), "2");
    EXPECT_EQ(engines::getHash(), "3");

    classConnector first;
    classConnector second;
    first.SendMessage("command::play");
    second.SendMessage("command::pause");
    first.SendMessage("command::restart");
    ASSERT_EQ(first.messageQueue().size(), 2);
    ASSERT_EQ(second.messageQueue().size(), 1);
    EXPECT_EQ(first.messageQueue().at(0), QByteArray("1::command::play", 17));
    EXPECT_EQ(second.messageQueue().at(0), QByteArray("2::command::pause", 18));
    EXPECT_EQ(first.messageQueue().at(1), QByteArray("3::command::restart", 20));
}
