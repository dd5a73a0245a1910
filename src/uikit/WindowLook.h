#pragma once

#include <QColor>

class QWidget;

// The look the windows share, given to the surface that holds a window's controls: they are
// placed for Helvetica's metrics at 12 pixels, on a light grey ground.
namespace WindowLook {

void dressSurface(QWidget &surface, const QColor &ground = QColor(0xF3, 0xF3, 0xF3));
// The font alone, for a window that keeps the system's ground.
void applyFont(QWidget &surface);

} // namespace WindowLook
