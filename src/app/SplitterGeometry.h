#pragma once

#include <QRect>
#include <QSize>

// The main window's two splitters: the gap between the file browser and the timeline column
// (vertical splitter) and the gap between the timeline's scroll bar and the custom-section
// pane (horizontal splitter). They are plain gaps of the window's surface; everything is
// derived from the controls' current geometry and the mouse point, nothing is stored.
struct SplitterGeometry
{
    enum class Mode { None, Vertical, Horizontal };

    QRect fileList;
    QRect timeline;
    QRect hScroll;
    QRect vScroll;
    QRect moreZoom;
    QRect greenMarker;
    QRect redMarker;
    QRect startTime;
    QRect endTime;
    QRect customPane;

    // Which splitter lies under the point; Vertical is the east-west one beside the list.
    Mode modeAt(int x, int y) const;
    // Moves the horizontal splitter to y (kept between 250 and H - 250, the lower limit
    // winning) and lays out the timeline, its scroll bars and the pane around it.
    void dragHorizontal(int y, QSize window);
    // Moves the vertical splitter to x (kept between 120 and W - 300, the lower limit
    // winning) and lays out the list and the whole timeline column around it.
    void dragVertical(int x, QSize window);
};
