/*
 * Draws the 32 x 25 tool buttons: a rounded face whose colours follow the state, optionally with
 * one of nine glyphs painted on top. `button` fills a canvas with the palette grey, which shows
 * only outside the rounded face, then draws the face and dispatches on the glyph. Most glyph
 * painters use the state only to pick their ink, which darkens on a selected button; the disable
 * glyph ignores it. The background and 2D image glyphs share one landscape painter.
 */
#include "ToolButtonArt.h"

#include "ArtKit.h"

#include <QLinearGradient>
#include <QPolygonF>

using namespace ArtKit;

namespace ToolButtonArt {
namespace {

// The canvas, the face rectangle and its top line are all derived from this size.
const QSize buttonSize(32, 25);
// The palette window's own grey, seen only in the rounded corners.
const QColor paletteGround(0xec, 0xec, 0xec);

struct FaceColours
{
    QColor top;
    QColor bottom;
    QColor border;
    QColor innerLine; // a light line under the top edge, or a shadow when pressed
};

// Selected swaps the white-to-grey face for a blue one that is darker at the top. It takes the
// accent as its border and a blue line where the other states have a near-white one.
FaceColours faceColours(State state)
{
    switch (state) {
    case State::Normal:
        return { QColor(0xfd, 0xfd, 0xfe),
                 QColor(0xe6, 0xe9, 0xee),
                 QColor(0xb4, 0xbb, 0xc5),
                 QColor(0xff, 0xff, 0xfe) };
    case State::Over:
        return { QColor(0xfd, 0xfe, 0xff),
                 QColor(0xe6, 0xf0, 0xfc),
                 QColor(0x8f, 0xb1, 0xe3),
                 QColor(0xff, 0xff, 0xfe) };
    case State::Selected:
        return {
            QColor(0xc6, 0xdb, 0xf8), QColor(0xdc, 0xe9, 0xfb), accent, QColor(0xa9, 0xc6, 0xf0)
        };
    }
    // This is reached only for a value outside the three states, and it gives default, invalid
    // colours.
    return {};
}

void drawFace(QPainter &p, State state)
{
    const FaceColours c = faceColours(state);
    // The face is inset by half a pixel so the 1-pixel border covers whole pixels: it runs from
    // 0.5 to 31.5 across and 0.5 to 24.5 down.
    const QRectF outer(0.5, 0.5, buttonSize.width() - 1, buttonSize.height() - 1);
    p.setPen(QPen(c.border, 1));
    p.setBrush(verticalGradient(outer, c.top, c.bottom));
    p.drawPath(roundedRect(outer, 4));
    p.setPen(QPen(c.innerLine, 1));
    // The inner line runs at y 1.5, just inside the border, and stops 4 short of each side to
    // clear the radius-4 corners.
    p.drawLine(QPointF(4, 1.5), QPointF(buttonSize.width() - 4, 1.5));
}

// Glyphs darken a little when their button is selected, so they keep their contrast on blue.
QColor glyphInk(State state)
{
    return state == State::Selected ? QColor(0x1a, 0x3f, 0x86) : ink;
}

void drawPointer(QPainter &p, State state)
{
    // The straight left edge lies on a pixel boundary so it stays sharp.
    const QPolygonF arrow { { 12.5, 3.5 },  { 12.5, 19.0 }, { 16.0, 15.6 }, { 18.8, 21.6 },
                            { 21.3, 20.4 }, { 18.6, 14.6 }, { 23.4, 14.6 } };
    // The 2.2-wide white stroke goes first. The 1-wide ink outline covers only its inner part,
    // leaving a white rim of about 0.6 around the arrow.
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(arrow);
    p.setPen(QPen(glyphInk(state), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(glyphInk(state));
    p.drawPolygon(arrow);
}

void drawDisable(QPainter &p, State)
{
    const QColor red(0xd9, 0x3a, 0x3a);
    const QPointF centre(16, 12.5);
    p.setPen(QPen(red, 2.2));
    p.setBrush(QColor(0xfd, 0xe8, 0xe8));
    p.drawEllipse(centre, 7.2, 7.2);
    p.setPen(QPen(red, 2.2, Qt::SolidLine, Qt::FlatCap));
    // 0.7071 is about 1/√2, so d ≈ 5.09 puts both slash ends on the circle at 45 degrees.
    const qreal d = 7.2 * 0.7071;
    // FlatCap ends the slash exactly on the ring's centre line, so it does not poke out past the
    // ring.
    p.drawLine(centre + QPointF(-d, -d), centre + QPointF(d, d));
}

void drawColorFade(QPainter &p, State state)
{
    const QRectF swatch(6.5, 6.5, 19, 12);
    // The gradient runs horizontally with four stops across the 19-wide swatch.
    QLinearGradient fade(swatch.topLeft(), swatch.topRight());
    fade.setColorAt(0.0, QColor(0xff, 0xc8, 0x3d));
    fade.setColorAt(0.35, QColor(0xf4, 0x5d, 0x48));
    fade.setColorAt(0.7, QColor(0x8e, 0x3f, 0xd8));
    fade.setColorAt(1.0, QColor(0x1f, 0x23, 0x5c));
    p.setPen(QPen(glyphInk(state), 1));
    p.setBrush(fade);
    p.drawPath(roundedRect(swatch, 2.5));
}

void drawSound(QPainter &p, State state)
{
    const QColor body = glyphInk(state);
    const QPolygonF speaker { { 7.5, 9.5 },   { 10.5, 9.5 },  { 14.5, 5.5 },
                              { 14.5, 19.5 }, { 10.5, 15.5 }, { 7.5, 15.5 } };
    p.setPen(QPen(body, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(body);
    p.drawPolygon(speaker);
    const QColor green(0x1f, 0x9d, 0x57);
    p.setPen(QPen(green, 1.7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QPointF centre(15.0, 12.5);
    // Two arcs of radius 3.6 and 6.8 span -45 to +45 degrees around a point just right of the
    // speaker. Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock.
    for (qreal radius : { 3.6, 6.8 })
        p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                  -45 * 16,
                  90 * 16);
}

// A small landscape: sky, sun, two hills. Shared by the background and the 2D image glyphs.
void drawLandscape(QPainter &p, const QRectF &frame, qreal radius, const QColor &outline)
{
    const QPainterPath shape = roundedRect(frame, radius);
    // The sky, sun and hills are clipped to the rounded frame between save and restore. The
    // outline is drawn after restore, so it is unclipped and lies on top.
    p.save();
    p.setClipPath(shape);
    p.fillRect(frame, verticalGradient(frame, QColor(0x7d, 0xc1, 0xff), QColor(0xd5, 0xec, 0xff)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xc1, 0x2e));
    // The sun's position and size are fractions of the frame, so one drawing fits both glyphs; in
    // the 21 x 14 frame its radius is 14 * 0.14 + 0.6 ≈ 2.56.
    p.drawEllipse(QPointF(frame.right() - frame.width() * 0.26, frame.top() + frame.height() * 0.3),
                  frame.height() * 0.14 + 0.6,
                  frame.height() * 0.14 + 0.6);
    const qreal l = frame.left(), r = frame.right(), b = frame.bottom(), h = frame.height();
    const qreal w = frame.width();
    p.setBrush(QColor(0x3f, 0xa8, 0x6b));
    // The back hill peaks at 72% of the height, 34% across. The front hill, drawn over it, peaks
    // at 48%, 66% across, and runs to the right edge.
    p.drawPolygon(QPolygonF { { l, b },
                              { l, b - h * 0.35 },
                              { l + w * 0.34, b - h * 0.72 },
                              { l + w * 0.7, b - h * 0.22 },
                              { l + w * 0.7, b } });
    p.setBrush(QColor(0x2a, 0x7f, 0x4f));
    p.drawPolygon(QPolygonF {
        { l + w * 0.38, b }, { l + w * 0.66, b - h * 0.48 }, { r, b - h * 0.1 }, { r, b } });
    p.restore();
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void drawBackground(QPainter &p, State state)
{
    // The frame is inset 5.5 on every side of the 32 x 25 button, so the landscape is centred.
    drawLandscape(p, QRectF(5.5, 5.5, 21, 14), 2, glyphInk(state));
}

void drawCamera(QPainter &p, State state)
{
    const QColor body = glyphInk(state);
    p.setPen(QPen(body, 1.4));
    p.setBrush(Qt::NoBrush);
    // The reels are outlines only; with no brush, the face shows inside them.
    p.drawEllipse(QPointF(9.6, 6.9), 2.6, 2.6);
    p.drawEllipse(QPointF(15.4, 6.9), 2.6, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(roundedRect(QRectF(6, 10, 13.5, 9), 1.8));
    // The lens hood starts at x 19, half a pixel inside the body's right edge at 19.5, so no seam
    // shows between them.
    p.drawPolygon(QPolygonF { { 19.0, 13.0 }, { 25.5, 9.8 }, { 25.5, 19.2 }, { 19.0, 16.0 } });
    p.setBrush(QColor(0xff, 0x5a, 0x4f));
    p.drawEllipse(QPointF(9.2, 13.0), 1.3, 1.3);
}

void drawImage3D(QPainter &p, State state)
{
    // The three faces share corner points, so neighbouring edges meet exactly. The top face is
    // lightest and the right face darkest.
    const QPointF top(16, 3.5), left(8.5, 7.8), right(23.5, 7.8), middle(16, 12.1);
    const QPointF leftBottom(8.5, 17.0), rightBottom(23.5, 17.0), bottom(16, 21.4);
    const QPen edge(glyphInk(state), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(edge);
    p.setBrush(QColor(0xc4, 0xb5, 0xfd));
    // Each face is filled and outlined on its own, so shared edges are stroked twice with the same
    // pen.
    p.drawPolygon(QPolygonF { top, right, middle, left });
    p.setBrush(QColor(0x8b, 0x6c, 0xf0));
    p.drawPolygon(QPolygonF { left, middle, bottom, leftBottom });
    p.setBrush(QColor(0x5b, 0x3c, 0xc4));
    p.drawPolygon(QPolygonF { middle, right, rightBottom, bottom });
}

void drawHand(QPainter &p, State state)
{
    // An open hand, as the union of rounded bars, so one outline goes round all of it.
    QPainterPath hand = roundedRect(QRectF(10.5, 11.0, 11.5, 10.5), 3.6);
    const struct
    {
        qreal x, top;
    } fingers[] = { { 10.5, 6.4 }, { 13.4, 4.2 }, { 16.3, 4.6 }, { 19.2, 6.8 } };
    // Each finger bar runs from its top down to y 14, overlapping the palm that starts at 11, so
    // the union forms a single shape.
    for (const auto &finger : fingers)
        hand = hand.united(roundedRect(QRectF(finger.x, finger.top, 2.8, 14 - finger.top), 1.4));
    // The thumb is built upright around the origin, rotated by -42 degrees (anticlockwise on
    // screen), then moved to its root at (10.8, 17.2) on the palm's left side.
    QTransform thumbTilt;
    thumbTilt.translate(10.8, 17.2);
    thumbTilt.rotate(-42);
    hand = hand.united(thumbTilt.map(roundedRect(QRectF(-1.4, -7.2, 2.8, 8.2), 1.4)));
    p.setPen(QPen(glyphInk(state), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xcf, 0x8a));
    // simplified merges the overlapping subpaths into one outline, so the pen strokes only the
    // hand's outer edge and not the seams between bars.
    p.drawPath(hand.simplified());
}

void drawImage2D(QPainter &p, State state)
{
    const QRectF picture(10.5, 5.5, 12, 14);
    drawLandscape(p, picture, 1, glyphInk(state));
    // Corner handles: a picture placed on the screen, free to move and scale.
    p.setPen(QPen(accent, 1));
    p.setBrush(Qt::white);
    // This draws a 3 x 3 square centred on each corner of the picture frame. The white fill covers
    // the landscape outline under each handle.
    for (const QPointF &corner :
         { picture.topLeft(), picture.topRight(), picture.bottomLeft(), picture.bottomRight() })
        p.drawRect(QRectF(corner.x() - 1.5, corner.y() - 1.5, 3, 3));
}

} // namespace

QImage button(Glyph glyph, State state)
{
    // The palette grey fills the canvas first, so the antialiased rounded corners blend into it
    // rather than into white.
    QImage image = canvas(buttonSize, paletteGround);
    QPainter p(&image);
    smooth(p);
    drawFace(p, state);
    // Glyph::None leaves the bare face, which the ButtonBackground files use.
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Pointer:
        drawPointer(p, state);
        break;
    case Glyph::Disable:
        drawDisable(p, state);
        break;
    case Glyph::ColorFade:
        drawColorFade(p, state);
        break;
    case Glyph::Sound:
        drawSound(p, state);
        break;
    case Glyph::Background:
        drawBackground(p, state);
        break;
    case Glyph::Camera:
        drawCamera(p, state);
        break;
    case Glyph::Image3D:
        drawImage3D(p, state);
        break;
    case Glyph::Hand:
        drawHand(p, state);
        break;
    case Glyph::Image2D:
        drawImage2D(p, state);
        break;
    }
    return image;
}

} // namespace ToolButtonArt
