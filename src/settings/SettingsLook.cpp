/*
 * Gives a surface a 12-pixel Helvetica font and a light grey ground, which its child controls
 * inherit.
 */
#include "SettingsLook.h"

#include <QWidget>

namespace SettingsLook {

void dressSurface(QWidget &surface)
{
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(12);
    surface.setFont(helvetica);
    QPalette colours = surface.palette();
    colours.setColor(QPalette::Window, QColor(0xF3, 0xF3, 0xF3));
    surface.setPalette(colours);
    // Without autofill the Window colour would not be painted.
    surface.setAutoFillBackground(true);
}

} // namespace SettingsLook
