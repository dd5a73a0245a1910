#pragma once

#include <QImage>

// The file browser list's 16 x 16 row icons, drawn on the list's white.
namespace ListIconArt {

QImage folder();
QImage file();
QImage application();

} // namespace ListIconArt
