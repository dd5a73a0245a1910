#pragma once

#include <QImage>

// The 32 x 25 faces of the tool palette's buttons: a plain face in three states, and each
// tool's glyph drawn on it.
namespace ToolButtonArt {

enum class State { Normal, Over, Selected };
enum class Glyph {
    None,
    Pointer,
    Disable,
    ColorFade,
    Sound,
    Background,
    Camera,
    Image3D,
    Hand,
    Image2D
};

QImage button(Glyph glyph, State state);

} // namespace ToolButtonArt
