#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the windows open: in front of the others, or in the middle of a screen.
namespace WindowPlacement {

// Shows the window above the others and gives it the keyboard.
void showInFront(QWidget &window);
// Moves the window so that its frame, title bar and all, is in the middle of the free area of
// the screen that the near widget is on, or of the primary screen without one. Until the
// window is first shown its frame is taken to be as wide as that of a window on screen.
void centreOnScreen(QWidget &window, const QWidget *near = nullptr);
// The top-left corner of a frame around a content of that size, the frame centred in the area.
QPoint centredFrame(const QRect &area, QSize content, const QMargins &frame);

} // namespace WindowPlacement
