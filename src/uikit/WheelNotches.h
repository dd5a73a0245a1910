#pragma once

// Turns a mouse wheel's movement into whole notches, keeping what is left over for the next
// event: fine wheels and touchpads report a fraction of a notch at a time, and would never
// scroll if each event were rounded on its own. A turn the other way drops what was left over.
// A window that scrolls by the wheel keeps one per scrolled control.
class WheelNotches
{
public:
    // One notch of a common wheel, in the eighths of a degree that Qt reports.
    static constexpr int Notch = 120;

    // The whole notches that this movement completes, in its direction.
    int take(int angleDelta);

private:
    int m_remainder = 0;
};
