#pragma once

#include <QObject>

class QWidget;

// Lets the wheel turn a window's popups and sliders only while they have the keyboard focus: a
// wheel turned over them on the way to something else changes no value, which in the section
// editors would reach a live engine at once. The wheel gives them no focus either (strong focus;
// a popup's own policy takes it from the wheel), and the turns they leave go on to the widget
// below them, as any wheel event that a control ignores. Made by the window or pane that holds
// the controls, as its child, once they are all made.
class FocusedWheel : public QObject
{
public:
    explicit FocusedWheel(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
