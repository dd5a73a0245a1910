#include "PixelCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

PixelCanvas::PixelCanvas(QPainter &painter, int width, int height)
    : m_painter(painter)
    , m_width(width)
    , m_height(height)
{
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image || !painter.transform().isIdentity()
        || painter.hasClipping())
        return;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32)
        return;
    m_width = std::min(m_width, image->width());
    m_height = std::min(m_height, image->height());
    // The painter draws into the same memory, synchronously, so the two can take turns.
    m_pixels = reinterpret_cast<std::uint32_t *>(image->bits());
    m_pixelsPerLine = image->bytesPerLine() / 4;
}

void PixelCanvas::fill(
    long long x, long long y, long long w, long long h, const QColor &colour) const
{
    const long long left = std::max(x, 0LL);
    const long long top = std::max(y, 0LL);
    const long long right = std::min(x + w, (long long)m_width);
    const long long bottom = std::min(y + h, (long long)m_height);
    if (right <= left || bottom <= top)
        return;
    if (!m_pixels || colour.alpha() != 255) {
        m_painter.fillRect(int(left), int(top), int(right - left), int(bottom - top), colour);
        return;
    }
    const std::uint32_t pixel = colour.rgba();
    for (long long row = top; row < bottom; ++row)
        std::fill(m_pixels + row * m_pixelsPerLine + left,
                  m_pixels + row * m_pixelsPerLine + right,
                  pixel);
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
    fill(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, colour);
}

bool PixelCanvas::shows(long long x, long long y, int width, int height) const
{
    return x < m_width && y < m_height && x + width > 0 && y + height > 0;
}

void PixelCanvas::picture(long long x, long long y, const QPixmap &picture) const
{
    if (!picture.isNull() && shows(x, y, picture.width(), picture.height()))
        m_painter.drawPixmap(int(x), int(y), picture);
}

void PixelCanvas::picture(long long x, long long y, const QImage &picture) const
{
    if (!picture.isNull() && shows(x, y, picture.width(), picture.height()))
        m_painter.drawImage(int(x), int(y), picture);
}
