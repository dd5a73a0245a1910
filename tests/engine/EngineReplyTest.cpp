/*
 * Two tables of replies check EngineReply. decode splits a reply on "::", reads the second field
 * as acceptance, the third as frames per second, the fourth as a state code and the fifth as run
 * time. headline joins the first three fields with single blanks.
 */
#include "engine/EngineReply.h"

#include <gtest/gtest.h>

TEST(EngineReply, DecodesFieldsAsTheLinkReadsThem)
{
    struct Case
    {
        const char *reply;
        bool accepted;
        int fps;
        const char *state; // nullptr: the state stays as it was
        double runTime;
    };
    // Only exactly "OK" accepts. Codes 0 to 3 name a state, and any other code, including "00" or
    // an empty one, leaves the state unset. Numbers are read from their leading part, so "59.9fps"
    // gives 59 and "-2.25s" gives -2.25. An fps beyond int gives int's maximum, and a single colon
    // does not split.
    const Case cases[] = {
        { "4::OK::60::0::12.5", true, 60, "Play", 12.5 },
        { "4::OK::30::1::3", true, 30, "Pause", 3.0 },
        { "4::OK::30::2::3", true, 30, "Rewind", 3.0 },
        { "4::OK::30::3::3", true, 30, "Fast Forward", 3.0 },
        { "4::OK", true, 0, nullptr, 0.0 },
        { "4::OK::", true, 0, nullptr, 0.0 },
        { "4::OK::60::7::1", true, 60, nullptr, 1.0 },
        { "4::OK::60::00::1", true, 60, nullptr, 1.0 },
        { "4::OK::60::::1", true, 60, nullptr, 1.0 },
        { "4::ERROR::25::0::2", false, 25, "Play", 2.0 },
        { "4::ok::25::0::2", false, 25, "Play", 2.0 },
        { "4::::25::0::2", false, 25, "Play", 2.0 },
        { "", false, 0, nullptr, 0.0 },
        { "4::OK::59.9fps::1::-2.25s", true, 59, "Pause", -2.25 },
        { "4::OK::abc::1::xyz", true, 0, "Pause", 0.0 },
        { "4::OK::1e12::1::1", true, 2147483647, "Pause", 1.0 },
        { "4::OK::60::0::12.5::extra::fields", true, 60, "Play", 12.5 },
        { "4:x::OK::60::0::1", true, 60, "Play", 1.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        const EngineReply reply = EngineReply::decode(QByteArray(c.reply));
        EXPECT_EQ(reply.accepted, c.accepted);
        EXPECT_EQ(reply.fps, c.fps);
        if (c.state)
            EXPECT_EQ(reply.state, QString::fromUtf8(c.state));
        else
            EXPECT_FALSE(reply.state.has_value());
        EXPECT_DOUBLE_EQ(reply.runTime, c.runTime);
    }
}

TEST(EngineReply, TheHeadlineIsTheFirstThreeFieldsJoinedBySingleBlanks)
{
    struct Case
    {
        const char *reply;
        const char *headline;
    };
    // Missing fields count as empty, so "abc" becomes "abc" plus two blanks. Fields after the
    // third are dropped. The multi-byte UTF-8 case shows bytes are not altered.
    const Case cases[] = {
        { "x::OK::59::0::3.2", "x OK 59" },
        { "abc", "abc  " },
        { "7::ERROR", "7 ERROR " },
        { "", "  " },
        { "a:b::c", "a:b c " },
        { "1::OK::60::0::1.5::more", "1 OK 60" },
        { "Gr\xc3\xbc\xc3\x9f"
          "e::OK::1",
          "Gr\xc3\xbc\xc3\x9f"
          "e OK 1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(EngineReply::headline(QByteArray(c.reply)), QString::fromUtf8(c.headline));
    }
}
