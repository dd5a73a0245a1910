#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSize>

// Shared colours and small helpers of the picture drawings, so the whole set speaks one style.
namespace ArtKit {

// The ink of every glyph outline on a light face.
inline const QColor ink { 0x2b, 0x36, 0x45 };
// The accent of selection and hover, the same blue in every picture.
inline const QColor accent { 0x2f, 0x6f, 0xde };

// A new opaque picture filled with one colour.
QImage canvas(QSize size, const QColor &fill);

// A painter set up for smooth vector drawing.
void smooth(QPainter &painter);

QPainterPath roundedRect(const QRectF &rect, qreal radius);

// A vertical gradient brush from `top` to `bottom` across `rect`.
QBrush verticalGradient(const QRectF &rect, const QColor &top, const QColor &bottom);

} // namespace ArtKit
