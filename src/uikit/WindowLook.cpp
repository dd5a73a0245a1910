/*
 * Gives a window's surface the shared font and, for dressSurface, a ground colour set through its
 * palette.
 */
#include "WindowLook.h"

#include <QWidget>

namespace WindowLook {

void dressSurface(QWidget &surface, const QColor &ground)
{
    applyFont(surface);
    QPalette colours = surface.palette();
    colours.setColor(QPalette::Window, ground);
    surface.setPalette(colours);
    // Without auto fill, the widget does not paint its palette's Window colour behind itself.
    surface.setAutoFillBackground(true);
}

void applyFont(QWidget &surface)
{
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(12);
    surface.setFont(helvetica);
}

} // namespace WindowLook
