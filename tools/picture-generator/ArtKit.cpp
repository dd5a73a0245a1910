/*
 * Small drawing helpers shared by the picture drawings: an opaque one-colour canvas, smoothing
 * render hints, a rounded-rectangle path with equal corner radii and a vertical gradient brush.
 */
#include "ArtKit.h"

#include <QLinearGradient>

QImage ArtKit::canvas(QSize size, const QColor &fill)
{
    // RGB32 has no alpha channel, so every canvas starts fully opaque.
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void ArtKit::smooth(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

QPainterPath ArtKit::roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QBrush ArtKit::verticalGradient(const QRectF &rect, const QColor &top, const QColor &bottom)
{
    // Running from top-left to bottom-left makes the colour depend on y alone.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}
