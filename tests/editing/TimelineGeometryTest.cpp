/*
 * Checks how timeline times and layers map to canvas pixels. Time t lands at x = 16 + (t −
 * ruleStartTime) × pixelsPerSecond, and layer L's boxes begin at y = 17 + (L − ruleStartLayer) ×
 * 16. The tests also cover zooming within MinPixelsPerSecond and MaxPixelsPerSecond, the clamping
 * of requested zooms, the horizontal reset, and pixel results held at the int range instead of
 * wrapping.
 */
#include "editing/TimelineGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Builds a default geometry with only the scroll position and zoom set, so every case keeps the
// same 16-pixel rows and 16-pixel offsets.
TimelineGeometry view(float ruleStartTime, float pixelsPerSecond, float ruleStartLayer = 0.0f)
{
    TimelineGeometry g;
    g.setRuleStartTime(ruleStartTime);
    g.setPixelsPerSecond(pixelsPerSecond);
    g.setRuleStartLayer(ruleStartLayer);
    return g;
}

TEST(TimelineGeometry, TimeAndPixelBothWays)
{
    struct Case
    {
        float ruleStartTime;
        float pixelsPerSecond;
        float time;
        int x;
    };
    // Worked examples: with the start at 10 s and 25 px/s, 9 s lands at 16 + (9 − 10) × 25 = −9,
    // left of the canvas. With the start at 3600 s and 0.5 px/s, 3700 s lands at 16 + 100 × 0.5 =
    // 66.
    const Case cases[] = {
        { 0.0f, 25.0f, 0.0f, 16 },      { 0.0f, 25.0f, 1.0f, 41 },  { 0.0f, 25.0f, 20.0f, 516 },
        { 0.0f, 100.0f, 1.0f, 116 },    { 0.0f, 12.5f, 2.0f, 41 },  { 10.0f, 25.0f, 10.0f, 16 },
        { 10.0f, 25.0f, 12.0f, 66 },    { 10.0f, 25.0f, 9.0f, -9 }, { 5.0f, 50.0f, 3.0f, -84 },
        { 3600.0f, 0.5f, 3700.0f, 66 }, { 7.0f, 400.0f, 7.0f, 16 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.ruleStartTime << " s, "
                                        << c.pixelsPerSecond << " px/s, t " << c.time);
        const TimelineGeometry g = view(c.ruleStartTime, c.pixelsPerSecond);
        EXPECT_EQ(g.time2coordinate(c.time), c.x);
        // The reverse mapping, start + (x − 16) / pps, gives back the case's time to within float
        // rounding.
        EXPECT_FLOAT_EQ(g.coordinate2time(c.x), c.time);
    }
}

TEST(TimelineGeometry, LeftEdgeIsTheRuleStartTimeAtEveryZoom)
{
    TimelineGeometry g;
    g.setRuleStartTime(42.0f);
    // The start time adds nothing to the product (t − start) × pps, so it stays at x = 16 however
    // far zoomIn has gone.
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(g.pixelsPerSecond());
        EXPECT_EQ(g.time2coordinate(42.0f), 16);
        EXPECT_EQ(g.coordinate2time(16), 42.0f);
        g.zoomIn();
    }
}

TEST(TimelineGeometry, LayerAndPixelBothWays)
{
    struct Case
    {
        float ruleStartLayer;
        int layer; // layer2coordinate of this layer gives top
        int top;
        float y; // coordinate2layer of this y gives layerAtY
        float layerAtY;
    };
    // coordinate2layer floors (y − 16) / 16 and adds the first layer. With first layer 3, y = 15
    // gives floor(−1/16) + 3 = 2 and y = 48 gives 2 + 3 = 5.
    const Case cases[] = {
        { 0.0f, 0, 17, 16.0f, 0.0f }, { 0.0f, 0, 17, 17.0f, 0.0f },  { 0.0f, 0, 17, 31.0f, 0.0f },
        { 0.0f, 1, 33, 32.0f, 1.0f }, { 0.0f, 2, 49, 15.0f, -1.0f }, { 0.0f, -1, 1, 0.0f, -1.0f },
        { 3.0f, 3, 17, 17.0f, 3.0f }, { 3.0f, 2, 1, 15.0f, 2.0f },   { 3.0f, 5, 49, 48.0f, 5.0f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "first layer " << c.ruleStartLayer << ", layer "
                                        << c.layer << ", y " << c.y);
        const TimelineGeometry g = view(0.0f, 25.0f, c.ruleStartLayer);
        EXPECT_EQ(g.layer2coordinate(c.layer), c.top);
        EXPECT_EQ(g.coordinate2layer(c.y), c.layerAtY);
        // The top row of a layer's boxes lies in that layer's row.
        EXPECT_EQ(g.coordinate2layer(float(g.layer2coordinate(c.layer))), float(c.layer));
    }
}

TEST(TimelineGeometry, ResetKeepsTheVerticalScrollPosition)
{
    TimelineGeometry g = view(30.0f, 400.0f, 7.0f);
    // Resets time and zoom to 0 s and 25 px/s but leaves the first visible layer at 7.
    g.resetHorizontal();
    EXPECT_EQ(g.ruleStartTime(), 0.0f);
    EXPECT_EQ(g.pixelsPerSecond(), 25.0f);
    EXPECT_EQ(g.elementHeight(), 16);
    EXPECT_EQ(g.ruleStartLayer(), 7.0f);
}

TEST(TimelineGeometry, ZoomStaysWithinBounds)
{
    TimelineGeometry g;
    g.zoomIn();
    g.zoomIn();
    EXPECT_EQ(g.pixelsPerSecond(), 100.0f);
    EXPECT_EQ(g.time2coordinate(1.0f), 116);
    EXPECT_EQ(g.coordinate2time(116), 1.0f);

    // After the bound is reached, further zooming leaves the value there, and even the extreme int
    // converts to a finite time.
    for (int i = 0; i < 200; ++i)
        g.zoomOut();
    EXPECT_EQ(g.pixelsPerSecond(), TimelineGeometry::MinPixelsPerSecond);
    EXPECT_GT(g.pixelsPerSecond(), 0.0f);
    EXPECT_TRUE(std::isfinite(g.coordinate2time(INT_MAX)));

    for (int i = 0; i < 200; ++i)
        g.zoomIn();
    EXPECT_EQ(g.pixelsPerSecond(), TimelineGeometry::MaxPixelsPerSecond);
    EXPECT_TRUE(std::isfinite(g.coordinate2time(INT_MIN)));

    struct Case
    {
        float requested;
        float kept;
    };
    const Case cases[] = {
        { 0.0f, TimelineGeometry::MinPixelsPerSecond },
        { -25.0f, TimelineGeometry::MinPixelsPerSecond },
        { INFINITY, TimelineGeometry::MaxPixelsPerSecond },
        { NAN, 50.0f },
        { 6.25f, 6.25f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requested);
        // Setting 50 first gives a known previous value, so the NaN case shows that an invalid
        // request keeps the old zoom. Zero, negative and infinite requests are instead clamped to
        // a bound.
        g.setPixelsPerSecond(50.0f);
        g.setPixelsPerSecond(c.requested);
        EXPECT_EQ(g.pixelsPerSecond(), c.kept);
    }
}

TEST(TimelineGeometry, ConversionsToPixelsSaturate)
{
    // A first layer of −1e9 pushes layer INT_MAX far past the int range. The result is held at
    // INT_MAX, and a NaN time yields 0.
    TimelineGeometry g = view(0.0f, TimelineGeometry::MaxPixelsPerSecond, -1.0e9f);
    EXPECT_EQ(g.time2coordinate(1.0e30f), INT_MAX);
    EXPECT_EQ(g.time2coordinate(-1.0e30f), INT_MIN);
    EXPECT_EQ(g.time2coordinate(INFINITY), INT_MAX);
    EXPECT_EQ(g.time2coordinate(NAN), 0);
    EXPECT_EQ(g.layer2coordinate(INT_MAX), INT_MAX);
    g.setRuleStartLayer(1.0e9f);
    EXPECT_EQ(g.layer2coordinate(INT_MIN), INT_MIN);
    // At maximum zoom, INT_MIN − 16 is divided by the scale in double before narrowing to float,
    // and the result must match that exactly.
    EXPECT_EQ(g.coordinate2time(INT_MIN), float((double(INT_MIN) - 16.0) / g.pixelsPerSecond()));
}

} // namespace
