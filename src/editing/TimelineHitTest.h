#pragma once

class classSections;
class TimelineGeometry;

// Tells what lies under a point of the timeline canvas, with the same geometry the canvas
// draws with, so that what a press names is what the user sees there. The mouse handling
// keeps the code of the press and acts on it until the release.
namespace TimelineHitTest {

// Hit codes; a code n of 1 or more names the section with section index n - 1.
enum HitCode : int {
    Corner = -4, // the zoom-out corner and the dividing lines x = 16 and y = 16
    Ruler = -3,
    StartMarker = -2,
    EndMarker = -1,
    Empty = 0, // the layer column or the section area where no section lies
};

// A marker can be picked at its own x and at the four pixels on either side.
constexpr int MarkerReach = 5;

// The hit code of the point (x, y). Where section boxes overlap, the lowest section index
// wins, as it is the one drawn on top. A section's box, for the hit test, reaches from its
// start pixel to its end pixel inclusive and from the top of its row's boxes to the top of
// the next row's boxes inclusive.
int getClickedItem(const TimelineGeometry &geometry,
                   float demoStartTime,
                   float demoEndTime,
                   const classSections &sections,
                   int x,
                   int y);

} // namespace TimelineHitTest
