#include "uikit/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// The frame, title bar and borders included, sits in the middle of the area: a window manager
// places the frame's corner where the window is moved to.
TEST(WindowPlacement, TheFrameIsCentredInTheArea)
{
    struct Case
    {
        const char *name;
        QRect area;
        QSize content;
        QMargins frame;
        QPoint corner;
    };
    const Case cases[] = {
        { "no frame", { 0, 0, 1600, 1000 }, { 300, 188 }, {}, { 650, 406 } },
        { "a title bar and thin borders", { 0, 0, 1600, 1000 }, { 300, 188 }, { 1, 20, 1, 5 },
          { 649, 393 } },
        { "below a panel", { 0, 30, 1600, 970 }, { 300, 188 }, { 1, 20, 1, 5 }, { 649, 408 } },
        { "a second screen", { 1600, 0, 1280, 1024 }, { 512, 270 }, { 4, 24, 4, 4 },
          { 1980, 363 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint corner = WindowPlacement::centredFrame(c.area, c.content, c.frame);
        EXPECT_EQ(corner, c.corner);
        const QRect frame(corner, c.content.grownBy(c.frame));
        EXPECT_LE(std::abs(frame.center().x() - c.area.center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - c.area.center().y()), 1);
    }
}

} // namespace
