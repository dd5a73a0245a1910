#pragma once

#include <QRect>
#include <QSize>

// Which window edges a control keeps its distance to when the window is resized. A control
// anchored on both sides of an axis stretches, one anchored on the far side only moves.
struct EdgeAnchors
{
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;

    // The control's geometry after the window went from oldSize to newSize, worked out from
    // its current geometry; a size never becomes negative.
    QRect follow(const QRect &control, QSize oldSize, QSize newSize) const;
};
