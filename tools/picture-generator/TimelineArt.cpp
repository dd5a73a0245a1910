#include "TimelineArt.h"

#include "ArtKit.h"

using namespace ArtKit;

namespace TimelineArt {
namespace {

// The timeline's own frame grey and ruler grey, so the zoom corner joins its ruler.
const QColor ruleFrame(175, 175, 175);

// The marker head pointing down, in an 11 x 12 grid: a body with clipped top corners and a
// point at column 5 of the bottom row.
bool inDownMarker(int x, int y)
{
    if (y == 0)
        return x >= 1 && x <= 9;
    if (y <= 6)
        return true;
    const int inset = y - 6;
    return x >= inset && x <= 10 - inset;
}

struct MarkerColours
{
    QColor fill;
    QColor outline;
    QColor highlight;
};

// The outlines take the colours of the timeline's marker lines, so a head and its line read as one.
MarkerColours markerColours(MarkerColour colour)
{
    switch (colour) {
    case MarkerColour::Green:
        return { QColor(0x2e, 0xa4, 0x4f), QColor(0, 102, 0), QColor(0x8c, 0xe0, 0xa6) };
    case MarkerColour::Red:
        return { QColor(0xe5, 0x48, 0x4d), QColor(102, 0, 0), QColor(0xf9, 0xa8, 0xaa) };
    case MarkerColour::Yellow:
        return { QColor(0xf5, 0xc2, 0x00), QColor(0x85, 0x64, 0x00), QColor(0xff, 0xe8, 0x85) };
    }
    return {};
}

} // namespace

QImage zoomButton(Zoom zoom)
{
    QImage image = canvas(QSize(16, 16), ruleFrame);
    QPainter p(&image);
    smooth(p);
    const QRectF face(0.5, 0.5, 15, 15);
    p.setPen(QPen(ruleFrame, 1));
    p.setBrush(verticalGradient(face, QColor(0xfa, 0xfa, 0xfa), QColor(0xe2, 0xe2, 0xe2)));
    p.drawRect(face);

    const QPointF lens(6.6, 6.6);
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.9, 9.9), QPointF(12.8, 12.8));
    p.setPen(QPen(ink, 1.4));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawEllipse(lens, 4.1, 4.1);
    p.setPen(QPen(accent, 1.3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(lens - QPointF(2.2, 0), lens + QPointF(2.2, 0));
    if (zoom == Zoom::In)
        p.drawLine(lens - QPointF(0, 2.2), lens + QPointF(0, 2.2));
    return image;
}

QImage marker(MarkerColour colour, Pointing pointing)
{
    const MarkerColours c = markerColours(colour);
    const bool right = pointing == Pointing::Right;
    const int width = right ? 12 : 11;
    const int height = right ? 11 : 12;
    // Right-pointing heads are the down-pointing grid read across: x along the point, y across.
    auto inside = [right](int x, int y) {
        const int along = right ? x : y, across = right ? y : x;
        if (across < 0 || across > 10 || along < 0 || along > 11)
            return false;
        return inDownMarker(across, along);
    };

    QImage image = canvas(QSize(width, height), Qt::white);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge
                = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            // The highlight is the first row (or column) inside the outline, on the flat end.
            const int fromFlatEnd = right ? x : y;
            QColor pixel = edge ? c.outline : (fromFlatEnd == 1 ? c.highlight : c.fill);
            image.setPixelColor(x, y, pixel);
        }
    }
    return image;
}

} // namespace TimelineArt
