/*
 * Checks the main window's splitter arithmetic against a 640 x 595 layout. modeAt says which gap
 * the cursor is over. dragHorizontal and dragVertical move the controls around a splitter line
 * held within limits. EdgeAnchors::follow moves or stretches a rect when the window is resized.
 * Each case starts from a fresh initialLayout, so one drag never builds on another.
 */
#include "app/SplitterGeometry.h"
#include "uikit/EdgeAnchors.h"

#include <gtest/gtest.h>

namespace {

// The main window's controls as they are laid out at 640 x 595.
SplitterGeometry initialLayout()
{
    SplitterGeometry g;
    g.fileList = QRect(1, 0, 119, 595);
    g.timeline = QRect(124, 19, 501, 219);
    g.hScroll = QRect(124, 238, 501, 16);
    g.vScroll = QRect(624, 35, 16, 203);
    g.moreZoom = QRect(624, 19, 16, 16);
    g.greenMarker = QRect(124, 4, 11, 12);
    g.redMarker = QRect(190, 4, 11, 12);
    g.startTime = QRect(138, 4, 47, 12);
    g.endTime = QRect(204, 4, 47, 12);
    g.customPane = QRect(124, 259, 512, 332);
    return g;
}

// The window size initialLayout was laid out at; the drag limits in the cases below follow from
// its height 595 and width 640.
const QSize Initial(640, 595);

TEST(SplitterGeometry, CursorModeFollowsTheGaps)
{
    using Mode = SplitterGeometry::Mode;
    struct Case
    {
        int x, y;
        Mode mode;
    };
    // The vertical gap spans x 120 to 123, from the list's right edge (1 + 119) to the timeline's
    // left edge at 124. The horizontal gap spans y 255 to 258, from the scroll bar's bottom (238 +
    // 16) to the pane's top at 259. At x 124 that gap still reads None, and it reads Horizontal
    // only from x 125.
    const Case cases[] = {
        { 120, 300, Mode::Vertical },   { 123, 5, Mode::Vertical },
        { 119, 300, Mode::None },       { 124, 300, Mode::None },
        { 300, 255, Mode::Horizontal }, { 300, 254, Mode::None },
        { 300, 259, Mode::None },       { 124, 256, Mode::None },
        { 125, 256, Mode::Horizontal }, { 300, 100, Mode::None },
        { 50, 300, Mode::None },
    };
    const SplitterGeometry g = initialLayout();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(g.modeAt(c.x, c.y), c.mode);
    }
}

TEST(SplitterGeometry, HorizontalSplitterStaysWithinItsLimits)
{
    struct Case
    {
        int mouseY;
        QSize window;
        int splitter; // where the splitter lands
    };
    // The splitter stays between 250 and the window height minus 250. At 595 that range is 250 to
    // 345. At 480 the upper limit, 230, falls under 250, so every drag lands on 250. At 900 the
    // upper limit is 650.
    const Case cases[] = {
        { 300, Initial, 300 },         { 100, Initial, 250 },         { 250, Initial, 250 },
        { 345, Initial, 345 },         { 500, Initial, 345 },         { 10, QSize(640, 480), 250 },
        { 400, QSize(640, 480), 250 }, { 600, QSize(640, 900), 600 }, { 700, QSize(640, 900), 650 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouseY << " in " << c.window.height());
        SplitterGeometry g = initialLayout();
        g.dragHorizontal(c.mouseY, c.window);
        // The scroll bar ends 2 above the splitter and the pane starts 2 below it. The timeline's
        // top stays at 19, so the timeline's height takes up the whole move.
        EXPECT_EQ(g.hScroll.top() + g.hScroll.height(), c.splitter - 2);
        EXPECT_EQ(g.customPane.top(), c.splitter + 2);
        EXPECT_EQ(g.customPane.top() + g.customPane.height(), c.window.height() - 5);
        EXPECT_EQ(g.timeline.top(), 19);
        EXPECT_EQ(g.hScroll.top(), g.timeline.top() + g.timeline.height());
        // The vertical bar, which starts under the zoom button, ends level with the timeline.
        EXPECT_EQ(g.vScroll.top() + g.vScroll.height(), g.timeline.top() + g.timeline.height());
        EXPECT_EQ(g.fileList, initialLayout().fileList);
    }
}

TEST(SplitterGeometry, HorizontalLimitsGiveThePartsSizes)
{
    // At 345 the pane runs from 347 to 590, so it is 243 high. At 250 the scroll bar ends at 248
    // and starts at 232, which leaves the timeline 232 - 19 = 213 high.
    SplitterGeometry low = initialLayout();
    low.dragHorizontal(1000, Initial);
    EXPECT_EQ(low.customPane.height(), 243);
    SplitterGeometry high = initialLayout();
    high.dragHorizontal(0, Initial);
    EXPECT_EQ(high.timeline.height(), 213);
}

TEST(SplitterGeometry, VerticalSplitterStaysWithinItsLimits)
{
    struct Case
    {
        int mouseX;
        QSize window;
        int splitter;
    };
    // The splitter stays between 120 and the window width minus 300. That is 120 to 340 at 640,
    // and only 120 at 400, where the upper limit of 100 falls under the lower one.
    const Case cases[] = {
        { 200, Initial, 200 },          { 0, Initial, 120 },   { 120, Initial, 120 },
        { 340, Initial, 340 },          { 600, Initial, 340 }, { 300, QSize(400, 595), 120 },
        { 700, QSize(1280, 595), 700 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouseX << " in " << c.window.width());
        SplitterGeometry g = initialLayout();
        g.dragVertical(c.mouseX, c.window);
        const int x = c.splitter;
        EXPECT_EQ(g.fileList.left(), 1);
        EXPECT_EQ(g.fileList.width(), x - 2);
        EXPECT_EQ(g.timeline.left(), x + 3);
        EXPECT_EQ(g.greenMarker.left(), g.timeline.left());
        EXPECT_EQ(g.redMarker.left(), x + 69);
        EXPECT_EQ(g.startTime.left(), x + 17);
        EXPECT_EQ(g.endTime.left(), x + 83);
        // The timeline's right edge stays 16 from the window's right edge, where the zoom button
        // sits, so its width is whatever the splitter leaves.
        EXPECT_EQ(g.timeline.left() + g.timeline.width(), c.window.width() - 16);
        EXPECT_EQ(g.hScroll.left(), x + 3);
        EXPECT_EQ(g.hScroll.width(), g.timeline.width());
        EXPECT_EQ(g.customPane.left(), x + 3);
        EXPECT_EQ(g.customPane.width(), g.timeline.width() + 12);
        EXPECT_EQ(g.moreZoom.left(), c.window.width() - 16);
        EXPECT_EQ(g.vScroll, initialLayout().vScroll);
        EXPECT_EQ(g.fileList.height(), 595);
    }
}

TEST(SplitterGeometry, VerticalLimitsGiveThePartsSizes)
{
    SplitterGeometry narrowList = initialLayout();
    narrowList.dragVertical(0, Initial);
    // At 120 the list is 120 - 2 = 118 wide. At 340 the timeline runs from 343 to 624, 281 wide,
    // and the pane is 12 wider.
    EXPECT_EQ(narrowList.fileList.width(), 118);
    SplitterGeometry wideList = initialLayout();
    wideList.dragVertical(10000, Initial);
    EXPECT_EQ(wideList.timeline.width(), 281);
    EXPECT_EQ(wideList.customPane.width(), 293);
}

TEST(EdgeAnchors, ControlsFollowTheirAnchoredEdges)
{
    struct Case
    {
        const char *what;
        EdgeAnchors anchors;
        QRect before;
        QRect after;
    };
    const QSize from(640, 595), to(800, 700); // 160 wider, 105 higher
    // As these cases read, the flags are left, top, right and bottom. A control anchored on both
    // sides of an axis stretches by the 160 or 105. One anchored only on the far side moves by
    // that amount instead.
    const Case cases[] = {
        { "list", { true, true, false, true }, QRect(1, 0, 119, 595), QRect(1, 0, 119, 700) },
        { "timeline",
          { true, true, true, true },
          QRect(124, 19, 501, 219),
          QRect(124, 19, 661, 324) },
        { "h scroll",
          { true, false, true, true },
          QRect(124, 238, 501, 16),
          QRect(124, 343, 661, 16) },
        { "v scroll",
          { false, true, true, true },
          QRect(624, 35, 16, 203),
          QRect(784, 35, 16, 308) },
        { "zoom", { false, true, true, false }, QRect(624, 19, 16, 16), QRect(784, 19, 16, 16) },
        { "pane",
          { true, false, true, true },
          QRect(124, 259, 512, 332),
          QRect(124, 364, 672, 332) },
        { "start", { true, true, false, false }, QRect(138, 4, 47, 12), QRect(138, 4, 47, 12) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.anchors.follow(c.before, from, to), c.after);
        // Going back restores the designer geometry.
        EXPECT_EQ(c.anchors.follow(c.after, to, from), c.before);
    }
}

TEST(EdgeAnchors, AStretchedControlNeverGetsANegativeSize)
{
    const EdgeAnchors both { true, true, true, true };
    // Shrinking by 140 and 95 would give 50 - 140 and 40 - 95; both sizes stop at 0.
    const QRect shrunk = both.follow(QRect(10, 10, 50, 40), QSize(640, 595), QSize(500, 500));
    EXPECT_EQ(shrunk.width(), 0);
    EXPECT_EQ(shrunk.height(), 0);
}

} // namespace
