/*
 * Draws fills, outlines, lines and pictures through one painter, cutting each rectangle to the
 * clip in 64-bit arithmetic before anything becomes an int. The constructor decides once whether
 * opaque fills may be written straight into the image's pixels. Outlines and lines are built from
 * fill; pictures always go through the painter.
 */
#include "PixelCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

PixelCanvas::PixelCanvas(QPainter &painter, int width, int height)
    : PixelCanvas(painter, width, height, QRect(0, 0, width, height))
{
}

PixelCanvas::PixelCanvas(QPainter &painter, int width, int height, const QRect &clip)
    : m_painter(painter)
    , m_width(width)
    , m_height(height)
{
    QPaintDevice *device = painter.device();
    // Raw writes are right only when canvas coordinates map one to one onto image pixels and the
    // painter adds no clip of its own.
    if (device && device->devType() == QInternal::Image && painter.transform().isIdentity()
        && !painter.hasClipping()) {
        auto *image = static_cast<QImage *>(device);
        const QImage::Format format = image->format();
        if (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32) {
            // Limiting the size to the image keeps the pixel loop inside its rows.
            m_width = std::min(m_width, image->width());
            m_height = std::min(m_height, image->height());
            // The painter draws into the same memory, synchronously, so the two can take turns.
            m_pixels = reinterpret_cast<std::uint32_t *>(image->bits());
            // A line may be padded past width * 4 bytes, so the stride comes from the image.
            m_pixelsPerLine = image->bytesPerLine() / 4;
        }
    }
    // A clip of (-10, 0, 50, 20) on a 30 by 20 canvas becomes (0, 0, 30, 20).
    m_clip = clip.intersected(QRect(0, 0, m_width, m_height));
}

QRect PixelCanvas::clipped(
    const QRect &bounds, long long x, long long y, long long width, long long height)
{
    const long long left = std::max(x, (long long)bounds.left());
    const long long top = std::max(y, (long long)bounds.top());
    // With x = -2^40, width = 2^40 + 100 and bounds 0..200, left is 0 and right is 100, giving a
    // 100-pixel-wide rectangle.
    const long long right = std::min(x + width, (long long)bounds.left() + bounds.width());
    const long long bottom = std::min(y + height, (long long)bounds.top() + bounds.height());
    if (right <= left || bottom <= top)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void PixelCanvas::fill(
    long long x, long long y, long long w, long long h, const QColor &colour) const
{
    const QRect area = clipped(m_clip, x, y, w, h);
    if (area.isEmpty())
        return;
    // A translucent colour needs blending, which a raw write cannot do.
    if (!m_pixels || colour.alpha() != 255) {
        m_painter.fillRect(area, colour);
        return;
    }
    // At alpha 255 the premultiplied and plain values are equal, so this pixel suits both formats.
    const std::uint32_t pixel = colour.rgba();
    for (int row = area.top(); row <= area.bottom(); ++row) {
        std::uint32_t *line = m_pixels + row * m_pixelsPerLine;
        std::fill(line + area.left(), line + area.left() + area.width(), pixel);
    }
}

void PixelCanvas::frame(
    long long x, long long y, long long w, long long h, const QColor &colour) const
{
    if (w <= 0 || h <= 0)
        return;
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y + 1, 1, h - 2, colour);
    fill(x + w - 1, y + 1, 1, h - 2, colour);
}

void PixelCanvas::line(
    long long x1, long long y1, long long x2, long long y2, const QColor &colour) const
{
    // (5, 1) to (5, 5) fills one column, five pixels high.
    fill(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, colour);
}

void PixelCanvas::picture(long long x, long long y, const QPixmap &picture) const
{
    const QRect area = clipped(m_clip, x, y, picture.width(), picture.height());
    // The translated area is the same part in the picture's own coordinates.
    if (!picture.isNull() && !area.isEmpty())
        m_painter.drawPixmap(area.topLeft(), picture, area.translated(int(-x), int(-y)));
}

void PixelCanvas::picture(long long x, long long y, const QImage &picture) const
{
    const QRect area = clipped(m_clip, x, y, picture.width(), picture.height());
    if (!picture.isNull() && !area.isEmpty())
        m_painter.drawImage(area.topLeft(), picture, area.translated(int(-x), int(-y)));
}
