#pragma once

class QWidget;

// Where the windows open: in front of the others, or in the middle of a screen.
namespace WindowPlacement {

// Shows the window above the others and gives it the keyboard.
void showInFront(QWidget &window);
// Moves the window to the middle of the free area of the screen that the near widget is on, or
// of the primary screen without one.
void centreOnScreen(QWidget &window, const QWidget *near = nullptr);

} // namespace WindowPlacement
