#pragma once

#include <QImage>

// The timeline's small pictures: the two zoom buttons and the marker heads that sit on its
// ruler and layer column.
namespace TimelineArt {

enum class Zoom { Out, In };
// 16 x 16: a magnifier with a minus or a plus, framed like the timeline's ruler.
QImage zoomButton(Zoom zoom);

enum class MarkerColour { Green, Red, Yellow };
enum class Pointing { Down, Right };
// A pixel-drawn pin head on white (white turns transparent when the program loads it): 11 x 12
// pointing down at column 5, or 12 x 11 pointing right at row 5.
QImage marker(MarkerColour colour, Pointing pointing);

} // namespace TimelineArt
