#include "editing/TimelineHitTest.h"

#include "editing/TimelineGeometry.h"
#include "model/classSections.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace TimelineHitTest;

// Sections laid out so that every region of the canvas can be named by one point, with the
// view after init: 0 s at x = 16, 25 px per second, 16-pixel rows, first layer 0.
class TimelineHitTestTest : public testing::Test
{
protected:
    TimelineHitTestTest()
    {
        sections.Create(classSections::ColorFader, 0, 1.0f, 3.0f); // 0: x 41..91, y 17..33
        sections.Create(classSections::Sound, 1, 1.0f, 2.0f); // 1: x 41..66, y 33..49
        sections.Create(classSections::Camera, 2, 4.0f, 8.0f); // 2: x 116..216
        sections.Create(classSections::Camera, 2, 6.0f, 10.0f); // 3: x 166..266, under 2
        sections.Create(classSections::Custom, 3, 5.0f, 4.0f); // 4: ends before it starts
        const int disabled = sections.Create(classSections::Background, 4, 1.0f, 3.0f); // 5
        sections.SetVisibility(disabled, false);
    }

    int hit(int x, int y) const
    {
        return getClickedItem(geometry, demoStart, demoEnd, sections, x, y);
    }

    TimelineGeometry geometry;
    classSections sections;
    float demoStart = 0.0f;
    float demoEnd = 20.0f;
};

TEST_F(TimelineHitTestTest, EveryRegionOfTheCanvas)
{
    struct Case
    {
        int x, y;
        int code;
    };
    const Case cases[] = {
        // The corner, the row y = 16 and the column x = 16.
        { 0, 0, Corner },
        { 16, 5, Corner },
        { 16, 0, Corner },
        { 15, 15, Corner },
        { 20, 16, Corner },
        { 600, 16, Corner },
        { 16, 40, Corner },
        { 16, 17, Corner },
        // The layer column.
        { 5, 40, Empty },
        { 0, 17, Empty },
        { 15, 500, Empty },
        // The start marker at x = 16, in reach from 12 to 20 but only right of x = 16.
        { 17, 5, StartMarker },
        { 20, 5, StartMarker },
        { 20, 15, StartMarker },
        { 21, 5, Ruler },
        // The end marker at x = 516, in reach from 512 to 520.
        { 511, 5, Ruler },
        { 512, 5, EndMarker },
        { 516, 0, EndMarker },
        { 520, 15, EndMarker },
        { 521, 5, Ruler },
        { 300, 10, Ruler },
        // Section 0's box, edges included: x 41..91, y 17..33.
        { 41, 17, 1 },
        { 91, 17, 1 },
        { 91, 33, 1 },
        { 60, 25, 1 },
        { 92, 17, Empty },
        { 40, 17, Empty },
        // y = 33 is in the boxes of layers 0 and 1: the lower index wins; y = 34 is layer 1.
        { 60, 33, 1 },
        { 60, 34, 2 },
        { 66, 49, 2 },
        { 80, 34, Empty },
        { 67, 40, Empty },
        // Overlap on one layer: the lower index, the one drawn on top.
        { 150, 60, 3 },
        { 191, 60, 3 },
        { 216, 60, 3 },
        { 217, 60, 4 },
        { 266, 60, 4 },
        { 267, 60, Empty },
        // A section that ends before it starts holds no point.
        { 130, 70, Empty },
        { 116, 70, Empty },
        // A disabled section is hit like any other.
        { 50, 90, 6 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(hit(c.x, c.y), c.code);
    }
}

TEST_F(TimelineHitTestTest, StartMarkerWinsWhereBothMarkersAreInReach)
{
    demoStart = 10.0f;
    demoEnd = 10.0f; // both at x = 266
    for (int x = 262; x <= 270; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(hit(x, 5), StartMarker);
    }
    EXPECT_EQ(hit(261, 5), Ruler);
    EXPECT_EQ(hit(271, 5), Ruler);

    demoEnd = 10.2f; // x = 271: reach overlaps the start marker's from 267 to 270
    EXPECT_EQ(hit(270, 5), StartMarker);
    EXPECT_EQ(hit(271, 5), EndMarker);
    EXPECT_EQ(hit(275, 5), EndMarker);
}

TEST_F(TimelineHitTestTest, FollowsScrollingAndZoom)
{
    geometry.setRuleStartTime(2.0f);
    geometry.zoomIn(); // 50 px/s: section 0 spans x -34..66, section 1 x -34..16
    geometry.setRuleStartLayer(1.0f);
    struct Case
    {
        int x, y;
        int code;
    };
    const Case cases[] = {
        { 17, 5, Ruler }, // the start marker lies at x = -84, off the view
        { 916, 5, EndMarker }, // 20 s at x = 16 + 18 * 50
        { 17, 1, Ruler }, // section 0's box on layer 0 begins at y = 1, under the ruler
        { 17, 17, 1 }, // ... and reaches down to the top row of layer 1 for the hit test
        { 17, 18, Empty }, // section 1 on layer 1 ends at x = 16
        { 117, 33, 3 }, // section 2 from 4 s: x 116, layer 2 from y = 33
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(hit(c.x, c.y), c.code);
    }
}

TEST_F(TimelineHitTestTest, EmptyTableAndFarAwayValues)
{
    const classSections empty;
    EXPECT_EQ(getClickedItem(geometry, demoStart, demoEnd, empty, 60, 25), Empty);
    EXPECT_EQ(getClickedItem(geometry, demoStart, demoEnd, empty, INT_MAX, INT_MAX), Empty);

    // Times and layers that land beyond the int range saturate instead of wrapping round.
    classSections far;
    far.Create(classSections::ColorFader, 0, -1.0e30f, 1.0e30f);
    far.Create(classSections::ColorFader, 2000000000, 0.0f, 1.0f);
    EXPECT_EQ(getClickedItem(geometry, -1.0e30f, 1.0e30f, far, 1000, 20), 1);
    EXPECT_EQ(getClickedItem(geometry, -1.0e30f, 1.0e30f, far, INT_MAX, 20), 1);
    EXPECT_EQ(getClickedItem(geometry, -1.0e30f, 1.0e30f, far, 30, INT_MAX), 2);
    EXPECT_EQ(getClickedItem(geometry, -1.0e30f, 1.0e30f, far, 1000, 5), Ruler);
}

} // namespace
