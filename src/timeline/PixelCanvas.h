#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>

class QPainter;
class QImage;
class QPixmap;

// Solid fills, straight lines and pictures for the timeline's painter, clipped to the canvas
// in 64-bit arithmetic, since the timeline hands over saturated coordinates far outside it.
// When the painter paints on a 32-bit image without a transform, fills are written straight
// into the pixels: the timeline fills tens of thousands of small boxes per frame. A repaint of
// part of the canvas clips everything further to that part.
class PixelCanvas
{
public:
    PixelCanvas(QPainter &painter, int width, int height);
    PixelCanvas(QPainter &painter, int width, int height, const QRect &clip);

    QPainter &painter() const { return m_painter; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The part of the canvas that is drawn; nothing outside it changes.
    const QRect &clip() const { return m_clip; }

    void fill(long long x, long long y, long long w, long long h, const QColor &colour) const;
    // The one-pixel outline just inside the rectangle.
    void frame(long long x, long long y, long long w, long long h, const QColor &colour) const;
    // A line between two points that share x or y, both ends included.
    void line(long long x1, long long y1, long long x2, long long y2, const QColor &colour) const;
    // A null picture draws nothing.
    void picture(long long x, long long y, const QPixmap &picture) const;
    void picture(long long x, long long y, const QImage &picture) const;

    // The part of a rectangle that lies within the bounds; empty when none does.
    static QRect
    clipped(const QRect &bounds, long long x, long long y, long long width, long long height);

private:
    QPainter &m_painter;
    int m_width;
    int m_height;
    QRect m_clip;
    std::uint32_t *m_pixels = nullptr;
    long long m_pixelsPerLine = 0;
};
