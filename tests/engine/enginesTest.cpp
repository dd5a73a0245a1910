#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/classUpdateTimer.h"
#include "engine/engines.h"

#include <gtest/gtest.h>

namespace {

// The text of a queued frame without its id: what follows the first "::", NUL included.
QByteArray commandOf(const QByteArray &frame)
{
    return frame.mid(frame.indexOf("::") + 2);
}

quint64 idOf(const QByteArray &frame)
{
    return frame.left(frame.indexOf("::")).toULongLong();
}

class EnginesTest : public ::testing::Test
{
protected:
    void TearDown() override { engines::release(); }
};

} // namespace

TEST_F(EnginesTest, FirstInitCreatesLocalhostAndTheTimerLaterOnesOnlySwapTheProject)
{
    engines::init(nullptr);
    ASSERT_EQ(engines::getEnginesCount(), 1);
    const auto first = engines::EnginesList().at(0);
    EXPECT_EQ(engines::getEngineName(0), "Localhost");
    EXPECT_EQ(first->IP, "127.0.0.1");
    EXPECT_EQ(first->Port, 28000);
    EXPECT_EQ(first->myConnector->address(), "127.0.0.1");
    EXPECT_EQ(first->myConnector->port(), 28000);
    EXPECT_EQ(first->fps, 0);
    EXPECT_EQ(first->state, "Unknown");
    EXPECT_EQ(first->runTime, 0.0);
    ASSERT_NE(engines::updateTimer(), nullptr);
    EXPECT_TRUE(engines::updateTimer()->isActive());
    const classUpdateTimer *timer = engines::updateTimer();

    engines::init(nullptr);
    EXPECT_EQ(engines::getEnginesCount(), 1);
    EXPECT_EQ(engines::EnginesList().at(0), first);
    EXPECT_EQ(engines::updateTimer(), timer);
}

TEST_F(EnginesTest, GetHashCountsUpByOne)
{
    const int start = engines::getHash().toInt();
    EXPECT_GE(start, 1);
    EXPECT_EQ(engines::getHash(), QString::number(start + 1));
    EXPECT_EQ(engines::getHash(), QString::number(start + 2));
}

TEST_F(EnginesTest, DeleteSectionQueuesOnEveryEngineInListOrder)
{
    engines::init(nullptr);
    engines::EnginesList().append(std::make_shared<classEngine>());
    engines::EnginesList().append(std::make_shared<classEngine>());

    engines::deleteSection(5);

    QList<quint64> ids;
    for (const auto &engine : engines::EnginesList()) {
        const auto &queue = engine->myConnector->messageQueue();
        ASSERT_EQ(queue.size(), 1);
        EXPECT_EQ(commandOf(queue.at(0)), QByteArray("section::delete::5", 19));
        ids.append(idOf(queue.at(0)));
    }
    // List order shows in the ids: each engine's frame was queued right after the previous one's.
    EXPECT_EQ(ids.at(1), ids.at(0) + 1);
    EXPECT_EQ(ids.at(2), ids.at(1) + 1);
}
