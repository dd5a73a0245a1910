/*
 * Feeds server texts through EngineAddress::fromServerText and checks the host and the optional
 * port. The host is the text before the first colon. The port comes from the leading digits of the
 * second field, after any blanks, and only 1 to 65535 is taken. So "1.9" gives 1 and "28000abc"
 * gives 28000, while a sign, zero, an empty field or an overflowing number leaves no port.
 */
#include "engine/EngineAddress.h"

#include <gtest/gtest.h>

TEST(EngineAddress, AServerTextGivesTheHostAndAPortOnlyFromOneToFiveFiveFiveThreeFive)
{
    struct Case
    {
        const char *text;
        const char *host;
        int port; // 0: no port
    };
    const Case cases[] = {
        { "studio.local:28000", "studio.local", 28000 },
        { "studio.local", "studio.local", 0 },
        { "studio.local:28000:more", "studio.local", 28000 },
        { "studio.local:abc", "studio.local", 0 },
        { "studio.local:", "studio.local", 0 },
        { "studio.local:0", "studio.local", 0 },
        { "studio.local:65535", "studio.local", 65535 },
        { "studio.local:65536", "studio.local", 0 },
        { "studio.local:-28000", "studio.local", 0 },
        { "studio.local:28000abc", "studio.local", 28000 },
        { "studio.local: 28001", "studio.local", 28001 },
        { "studio.local:1.9", "studio.local", 1 },
        { ":28002", "", 28002 },
        { "", "", 0 },
        { "localhost:99999999999999999999", "localhost", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const EngineAddress address = EngineAddress::fromServerText(QString::fromUtf8(c.text));
        EXPECT_EQ(address.host, QString::fromUtf8(c.host));
        // In the table, 0 stands for "no port"; this works because a port of 0 is itself rejected.
        if (c.port == 0)
            EXPECT_FALSE(address.port.has_value());
        else
            EXPECT_EQ(address.port, quint16(c.port));
    }
}
