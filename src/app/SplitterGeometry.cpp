/*
 * Hit-tests and drags the window's two splitter gaps on a copy of the controls' rectangles: the
 * caller fills the struct, calls modeAt or a drag, and applies the rectangles back.
 */
#include "SplitterGeometry.h"

SplitterGeometry::Mode SplitterGeometry::modeAt(int x, int y) const
{
    // The vertical gap is the strip between the list's right edge and the timeline's left edge, at
    // any height.
    if (fileList.width() < x && x < timeline.left())
        return Mode::Vertical;
    if (x > timeline.left() && hScroll.top() + hScroll.height() < y && y < customPane.top())
        return Mode::Horizontal;
    return Mode::None;
}

void SplitterGeometry::dragHorizontal(int y, QSize window)
{
    const int h = window.height();
    // The upper clamp runs first: with h = 400, y = 300 becomes 150 and then 250.
    if (y > h - 250)
        y = h - 250;
    if (y < 250)
        y = 250;
    timeline.setHeight(y - 2 - timeline.top() - hScroll.height());
    customPane.moveTop(y + 2);
    customPane.setHeight(h - customPane.top() - 5);
    // The scroll bars follow the timeline's new height, so the timeline must be resized first.
    hScroll.moveTop(timeline.top() + timeline.height());
    vScroll.setHeight(timeline.height() - hScroll.height());
}

void SplitterGeometry::dragVertical(int x, QSize window)
{
    const int w = window.width();
    if (x > w - 300)
        x = w - 300;
    if (x < 120)
        x = 120;
    fileList.setWidth(x - 2);
    moreZoom.moveLeft(w - vScroll.width());
    greenMarker.moveLeft(x + 3);
    redMarker.moveLeft(x + 69);
    startTime.moveLeft(x + 17);
    endTime.moveLeft(x + 83);
    timeline.moveLeft(x + 3);
    // Reads the timeline's new left edge, so the move above has to come first.
    timeline.setWidth(w - timeline.left() - vScroll.width());
    customPane.moveLeft(x + 3);
    customPane.setWidth(timeline.width() + 12);
    hScroll.moveLeft(x + 3);
    hScroll.setWidth(w - timeline.left() - vScroll.width());
}
