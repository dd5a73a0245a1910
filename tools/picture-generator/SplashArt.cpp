/*
 * Draws the 640 x 480 splash backdrop in layers on a light canvas. The top 128 rows get a dark
 * gradient band with a soft glow and a fixed noise over it. Below come a thin strip of the six
 * section colours, a centred mark with a title and tagline, and a small timeline mock-up in a
 * shadowed panel on the right. The painter is ended before the noise pass and begun again after
 * it, because the noise writes straight into the image's scan lines. The six section colours are
 * shared by index between the strip, the mark and the timeline rows.
 */
#include "SplashArt.h"

#include "ArtKit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

using namespace ArtKit;

namespace SplashArt {
namespace {

const QSize splashSize(640, 480);
// The noise pass and the strip's top edge both depend on this band height.
const int bandHeight = 128;

// The section colours of the drawing, one per kind of section, in the order of the layers.
const QColor sectionColours[] = {
    QColor(0xf5, 0xa6, 0x23), QColor(0xef, 0x5d, 0x5d), QColor(0x8b, 0x6c, 0xf0),
    QColor(0x21, 0xa6, 0x9a), QColor(0x3e, 0x8e, 0xf7), QColor(0x3f, 0xa8, 0x6b),
};

void drawBand(QPainter &p)
{
    const QRectF band(0, 0, splashSize.width(), bandHeight);
    QLinearGradient ground(band.topLeft(), band.topRight());
    ground.setColorAt(0, QColor(0x10, 0x16, 0x2b));
    ground.setColorAt(1, QColor(0x24, 0x22, 0x5a));
    p.fillRect(band, ground);

    // The glow fades out beyond the band's edges, so it has no visible rim.
    QRadialGradient glow(QPointF(320, 40), 380);
    // Alpha falls from 90 at (320, 40) to 40 at 45% of the 380 radius and to 0 at the rim. Even
    // the band's farthest corner, (0, 128), is only about 332 away, so the transparent rim falls
    // outside the band.
    glow.setColorAt(0.0, QColor(0x6a, 0x5c, 0xff, 90));
    glow.setColorAt(0.45, QColor(0x6a, 0x5c, 0xff, 40));
    glow.setColorAt(1.0, QColor(0x6a, 0x5c, 0xff, 0));
    // A gradient brush with alpha composites over the ground, so the glow tints it rather than
    // replacing it.
    p.fillRect(band, glow);
}

// A dark gradient shows steps in 8 bits; a light, fixed noise hides them.
void ditherBand(QImage &image)
{
    // The fixed seed gives the same noise pattern on every run.
    quint32 state = 0x2545f491;
    for (int y = 0; y < bandHeight; ++y) {
        // Each QRgb is one pixel because the canvas is Format_RGB32; only rows above bandHeight
        // are touched.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // This is a linear congruential step. Its top two bits, state >> 30 from 0 to 3, pick
            // an offset, so a pixel moves by -1 or +1 a quarter of the time each and stays put
            // half the time.
            state = state * 1664525u + 1013904223u;
            static const int offsets[] = { -1, 0, 0, 1 };
            const int offset = offsets[state >> 30];
            // Clamping keeps each channel within 0..255, so a channel at 0 with offset -1 stays at
            // 0.
            const auto shift = [offset](int channel) { return qBound(0, channel + offset, 255); };
            // All three channels take the same offset, so the noise shifts brightness without
            // tinting.
            line[x] = qRgb(shift(qRed(line[x])), shift(qGreen(line[x])), shift(qBlue(line[x])));
        }
    }
}

void drawStrip(QPainter &p)
{
    // A thin strip of the section colours closes the band, like a timeline seen from afar.
    QLinearGradient strip(QPointF(0, 0), QPointF(splashSize.width(), 0));
    const int count = int(std::size(sectionColours));
    for (int i = 0; i < count; ++i)
        strip.setColorAt(qreal(i) / (count - 1), sectionColours[i]);
    // The strip is 4 pixels tall and starts right at the band's bottom edge, y 128.
    p.fillRect(QRectF(0, bandHeight, splashSize.width(), 4), strip);
}

// The mark: a tile in the section colours with a play sign, the program's sign wherever it
// shows itself.
void drawMark(QPainter &p, const QRectF &box)
{
    // The diagonal gradient uses only the first three section colours.
    QLinearGradient colours(box.topLeft(), box.bottomRight());
    colours.setColorAt(0.0, sectionColours[0]);
    colours.setColorAt(0.5, sectionColours[1]);
    colours.setColorAt(1.0, sectionColours[2]);
    p.setPen(Qt::NoPen);
    p.setBrush(colours);
    // The corner radius is 24% of the width, so the rounding scales with the tile: 38 wide gives
    // about 9.1.
    p.drawPath(roundedRect(box, box.width() * 0.24));
    const qreal w = box.width(), h = box.height();
    QPainterPath play;
    // The points are fractions of the box, so the triangle scales with the mark; its tip sits 74%
    // across at half height.
    play.moveTo(box.left() + w * 0.38, box.top() + h * 0.28);
    play.lineTo(box.left() + w * 0.74, box.top() + h * 0.5);
    play.lineTo(box.left() + w * 0.38, box.top() + h * 0.72);
    play.closeSubpath();
    // The pen is 7% of the width, about 2.7 for 38, with round joins. It rounds the triangle's
    // corners and adds half its width beyond the path.
    p.setPen(QPen(QColor(0xfe, 0xfe, 0xfe), w * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xfe, 0xfe, 0xfe));
    p.drawPath(play);
}

void drawTitle(QPainter &p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    const QString title = QStringLiteral("Lumivox");
    const QFontMetricsF metrics(font);
    const qreal markWidth = 38, gap = 14;
    // The mark, the gap and the title are centred as one group: left = (640 - total) / 2.
    const qreal total = markWidth + gap + metrics.horizontalAdvance(title);
    const qreal left = (splashSize.width() - total) / 2.0;
    const qreal baseline = 56;

    // The mark's top is 33 above the baseline, so the 38-high tile reaches 5 below it.
    drawMark(p, QRectF(left, baseline - 33, markWidth, markWidth));
    p.setFont(font);
    p.setPen(QColor(0xfe, 0xfe, 0xfe));
    p.drawText(QPointF(left + markWidth + gap, baseline), title);

    QFont tagline(QStringLiteral("DejaVu Sans"));
    tagline.setPixelSize(12);
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(tagline);
    p.setPen(QColor(0xa9, 0xb2, 0xd8));
    // The tagline is centred across the full width, from y 96 to 114, still inside the 128-high
    // dark band.
    p.drawText(QRectF(0, 96, splashSize.width(), 18),
               Qt::AlignCenter,
               QStringLiteral("REAL-TIME SHOW EDITOR"));
}

void drawSoftShadow(QPainter &p, const QRectF &rect, qreal radius)
{
    p.setPen(Qt::NoPen);
    // Six translucent rounded rectangles are drawn largest first, each i pixels bigger than the
    // panel and 3 lower. Their alpha of 6 adds up where they overlap, so the shadow is darkest
    // near the panel and fades outward.
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(0x1b, 0x24, 0x3a, 6));
        p.drawPath(roundedRect(rect.adjusted(-i, -i + 3, i, i + 3), radius + i));
    }
}

// A small timeline on the right: a panel with a ruler, six layers of sections and a playhead.
void drawTimeline(QPainter &p)
{
    const QRectF panel(318, 160, 290, 236);
    // The shadow goes down first so the panel covers its middle and only the fringe shows.
    drawSoftShadow(p, panel, 8);
    p.setPen(QPen(QColor(0xd5, 0xda, 0xe2), 1));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawPath(roundedRect(panel, 8));

    const QRectF ruler(panel.left() + 1, panel.top() + 1, panel.width() - 2, 22);
    // save/restore confines the clip to the two fills, so the ticks, rows and playhead drawn later
    // are not clipped.
    p.save();
    // The clip follows the panel's inner rounded shape, so the square fills keep its round corners
    // and stay inside its border.
    p.setClipPath(roundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 8));
    p.fillRect(ruler, QColor(0xf1, 0xf3, 0xf6));
    // The 24-wide layer column starts under the ruler; it runs past the panel's bottom and the
    // clip trims it.
    p.fillRect(QRectF(panel.left(), panel.top() + 23, 24, panel.height()),
               QColor(0xe9, 0xec, 0xf0));
    p.restore();
    p.setPen(QPen(QColor(0xb6, 0xbe, 0xc9), 1));
    // The loop places a tick every 10 pixels from 30.5 in while i * 10 < 256, giving 26 ticks.
    // Every fifth tick is 8 long and the rest are 4.
    for (int i = 0; i * 10 < panel.width() - 34; ++i) {
        const qreal x = panel.left() + 30.5 + i * 10;
        p.drawLine(QPointF(x, panel.top() + 2), QPointF(x, panel.top() + (i % 5 == 0 ? 10 : 6)));
    }
    p.setPen(QPen(QColor(0xe4, 0xe8, 0xed), 1));
    p.drawLine(QPointF(panel.left() + 1, panel.top() + 23.5),
               QPointF(panel.right() - 1, panel.top() + 23.5));

    // Six rows of 32 start 32 below the panel top, so the last row starts 192 below it.
    const qreal rowTop = panel.top() + 32, rowHeight = 32;
    const struct
    {
        // start and length are fractions of the track width; row 0's first section covers 0 to
        // 0.42 of it.
        qreal start, length;
    } sections[6][2] = {
        { { 0.00, 0.42 }, { 0.48, 0.40 } }, { { 0.12, 0.30 }, { 0.50, 0.46 } },
        { { 0.05, 0.55 }, { 0.66, 0.22 } }, { { 0.20, 0.36 }, { 0.62, 0.30 } },
        { { 0.00, 0.28 }, { 0.34, 0.50 } }, { { 0.10, 0.60 }, { 0.76, 0.18 } },
    };
    // The track starts 8 right of the 24-wide column and ends 10 short of the panel's right edge:
    // 248 wide.
    const qreal trackLeft = panel.left() + 32, trackWidth = panel.width() - 42;
    for (int row = 0; row < 6; ++row) {
        const qreal y = rowTop + row * rowHeight;
        p.setPen(QPen(QColor(0xee, 0xf0, 0xf3), 1));
        // The separator sits 25.5 below each row top, 5.5 under the 20-high sections, and starts
        // at the column's right edge.
        p.drawLine(QPointF(trackLeft - 8, y + rowHeight - 6.5),
                   QPointF(panel.right() - 1, y + rowHeight - 6.5));
        p.setPen(Qt::NoPen);
        // The dot in the layer column uses a lighter shade of the row's section colour.
        p.setBrush(sectionColours[row].lighter(118));
        p.drawEllipse(QPointF(panel.left() + 12, y + 10), 3.5, 3.5);
        for (const auto &section : sections[row]) {
            const QRectF box(
                trackLeft + section.start * trackWidth, y, section.length * trackWidth, 20);
            p.setBrush(sectionColours[row]);
            p.drawPath(roundedRect(box, 5));
            p.setBrush(QColor(255, 255, 255, 70));
            // A translucent white sheen sits 6 in from each section's left end, 38 wide at most
            // and never wider than the section minus 12.
            p.drawPath(roundedRect(
                QRectF(box.left() + 6, box.top() + 8, qMin(box.width() - 12, 38.0), 4), 2));
        }
    }

    // The playhead sits at 58% of the track, about x 494.3.
    const qreal playhead = trackLeft + 0.58 * trackWidth + 0.5;
    p.setPen(QPen(QColor(0xe5, 0x48, 0x4d), 1.5));
    p.drawLine(QPointF(playhead, panel.top() + 12), QPointF(playhead, panel.bottom() - 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe5, 0x48, 0x4d));
    // The head is a pentagon 12 wide, square from 4 to 11 below the panel top and narrowing to a
    // point at 17, over the top of the line that starts at 12.
    p.drawPolygon(QPolygonF { { playhead - 6, panel.top() + 4 },
                              { playhead + 6, panel.top() + 4 },
                              { playhead + 6, panel.top() + 11 },
                              { playhead, panel.top() + 17 },
                              { playhead - 6, panel.top() + 11 } });
}

} // namespace

QImage splash()
{
    QImage image = canvas(splashSize, QColor(0xf6, 0xf7, 0xf9));
    QPainter p(&image);
    smooth(p);
    drawBand(p);
    // Ending the painter flushes the band into the image before ditherBand edits its pixels
    // directly.
    p.end();
    ditherBand(image);
    // begin resets the painter's settings, so the render hints have to be set again.
    p.begin(&image);
    smooth(p);
    drawStrip(p);
    drawTitle(p);
    drawTimeline(p);
    return image;
}

} // namespace SplashArt
