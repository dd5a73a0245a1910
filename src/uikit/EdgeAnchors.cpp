#include "EdgeAnchors.h"

#include <algorithm>

namespace {

// One axis: the start and the length of the control after the window grew by delta.
void followAxis(int &start, int &length, bool nearEdge, bool farEdge, int delta)
{
    if (farEdge && nearEdge)
        length = std::max(0, length + delta);
    else if (farEdge)
        start += delta;
}

} // namespace

QRect EdgeAnchors::follow(const QRect &control, QSize oldSize, QSize newSize) const
{
    int x = control.x(), width = control.width();
    int y = control.y(), height = control.height();
    followAxis(x, width, left, right, newSize.width() - oldSize.width());
    followAxis(y, height, top, bottom, newSize.height() - oldSize.height());
    return QRect(x, y, width, height);
}
