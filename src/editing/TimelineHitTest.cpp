/*
 * Turns a canvas pixel into the hit code that TimelineGestures dispatches on. It returns the ruler
 * or one of its two markers above y = 16, empty space in the layer column, a section as its index
 * plus one, or the corner otherwise.
 */
#include "TimelineHitTest.h"

#include "TimelineGeometry.h"
#include "model/classSections.h"
#include "platform/NumberText.h"

namespace TimelineHitTest {

namespace {

bool withinReach(int x, int markerX)
{
    // In 64 bits: a marker far off screen sits at a saturated int.
    const long long distance = (long long)x - markerX;
    // The reach is strict on both sides.
    return distance > -MarkerReach && distance < MarkerReach;
}

int sectionAt(const TimelineGeometry &geometry, const classSections &sections, int x, int y)
{
    // Overlapping sections go to the lowest index. The bottom edge is inclusive, so the boundary
    // pixel between two layers goes to the earlier section in the table.
    for (int i = 0; i < sections.Count(); ++i) {
        const float layer = sections.script.at(i, classSections::ColLayer);
        const int top = geometry.layer2coordinate(toInt32(layer));
        const int bottom = geometry.layer2coordinate(toInt32(layer + 1.0f));
        if (y < top || y > bottom)
            continue;
        const int x1 = geometry.time2coordinate(sections.script.at(i, classSections::ColStart));
        const int x2 = geometry.time2coordinate(sections.script.at(i, classSections::ColEnd));
        if (x1 <= x && x <= x2)
            return i + 1;
    }
    return Empty;
}

} // namespace

int getClickedItem(const TimelineGeometry &geometry,
                   float demoStartTime,
                   float demoEndTime,
                   const classSections &sections,
                   int x,
                   int y)
{
    const int divider = TimelineGeometry::Divider;
    if (y < divider && x > divider) {
        // The start is tested first, so where both markers are within reach the start marker wins.
        if (withinReach(x, geometry.time2coordinate(demoStartTime)))
            return StartMarker;
        if (withinReach(x, geometry.time2coordinate(demoEndTime)))
            return EndMarker;
        return Ruler;
    }
    if (y > divider && x < divider)
        return Empty;
    if (x > divider && y > divider)
        return sectionAt(geometry, sections, x, y);
    // Pixels on either divider line itself, x = 16 or y = 16, also land here.
    return Corner;
}

} // namespace TimelineHitTest
