#pragma once

#include <Qt>

// The option key of the editor's gestures (duplicate on the timeline, drag a picture out of a
// preview) is Alt; Ctrl counts as well, since many window managers keep Alt+drag for themselves.
inline bool isOptionKey(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & (Qt::AltModifier | Qt::ControlModifier)) != 0;
}
