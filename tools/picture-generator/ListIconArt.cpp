/*
 * Draws the three 16 x 16 list icons, each on its own white canvas with antialiased painting: a
 * folder, a page with a folded corner and a rounded blue tile with a play triangle. Every function
 * builds its own image and painter, so the functions can be called in any order.
 */
#include "ListIconArt.h"

#include "ArtKit.h"

#include <QPolygonF>

using namespace ArtKit;

namespace ListIconArt {
namespace {

const QSize iconSize(16, 16);

QImage whiteIcon()
{
    return canvas(iconSize, Qt::white);
}

} // namespace

QImage folder()
{
    QImage image = whiteIcon();
    QPainter p(&image);
    smooth(p);
    const QColor edge(0xc4, 0x8a, 0x12);
    // The back with its tab, then the front a little lower, as an open folder seen face on.
    QPainterPath back;
    // The half-pixel coordinates put the 1-pixel outline on whole pixels instead of smearing it
    // across two.
    back.moveTo(1.5, 12.5);
    back.lineTo(1.5, 3.8);
    back.quadTo(1.5, 2.5, 2.8, 2.5);
    back.lineTo(5.8, 2.5);
    back.lineTo(7.3, 4.0);
    back.lineTo(13.2, 4.0);
    back.quadTo(14.5, 4.0, 14.5, 5.3);
    back.lineTo(14.5, 12.5);
    back.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(0xf0, 0xb4, 0x32));
    p.drawPath(back);
    // The front is drawn after the back and covers it from y 5.5 down, so only the tab and a
    // sliver of the back show above it.
    const QRectF front(1.5, 5.5, 13, 8);
    p.setBrush(verticalGradient(front, QColor(0xff, 0xd8, 0x6b), QColor(0xf7, 0xc0, 0x3c)));
    p.drawPath(roundedRect(front, 1.3));
    return image;
}

QImage file()
{
    QImage image = whiteIcon();
    QPainter p(&image);
    smooth(p);
    const QColor edge(0x7d, 0x88, 0x96);
    const qreal l = 3.5, t = 1.5, r = 12.5, b = 14.5, fold = 3.5;
    p.setPen(QPen(edge, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(0xf7, 0xf9, 0xfb));
    // The top-right corner is cut by `fold`, running from (9, 1.5) to (12.5, 5); the darker
    // triangle drawn next fills that cut.
    p.drawPolygon(QPolygonF { { l, t }, { r - fold, t }, { r, t + fold }, { r, b }, { l, b } });
    p.setBrush(QColor(0xd9, 0xdf, 0xe6));
    p.drawPolygon(QPolygonF { { r - fold, t }, { r - fold, t + fold }, { r, t + fold } });
    p.setPen(QPen(QColor(0xa7, 0xb1, 0xbd), 1, Qt::SolidLine, Qt::FlatCap));
    for (int y : { 7, 9, 11 })
        p.drawLine(QPointF(5.5, y + 0.5), QPointF(y == 11 ? 8.5 : 10.5, y + 0.5));
    return image;
}

QImage application()
{
    QImage image = whiteIcon();
    QPainter p(&image);
    smooth(p);
    const QRectF tile(1.5, 1.5, 13, 13);
    p.setPen(QPen(QColor(0x24, 0x4f, 0xb8), 1));
    p.setBrush(verticalGradient(tile, QColor(0x5a, 0x94, 0xfb), QColor(0x2f, 0x5f, 0xd6)));
    p.drawPath(roundedRect(tile, 3.2));
    p.setPen(QPen(QColor(0xfe, 0xfe, 0xfe), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xfe, 0xfe, 0xfe));
    // The pen and the fill share the same near-white, so the round joins soften the triangle's
    // corners without changing its colour.
    p.drawPolygon(QPolygonF { { 6.3, 4.9 }, { 11.4, 8.0 }, { 6.3, 11.1 } });
    return image;
}

} // namespace ListIconArt
