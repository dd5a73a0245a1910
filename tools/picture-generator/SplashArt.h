#pragma once

#include <QImage>

// The 640 x 480 backdrop of the splash and About windows. The windows lay their own labels over
// it: white version texts in the dark band at the top, dark credits on the light left half, a
// grey maker line and a button along the bottom; the drawing leaves those places calm.
namespace SplashArt {

QImage splash();

} // namespace SplashArt
