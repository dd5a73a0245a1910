#include "FocusedWheel.h"

#include <QComboBox>
#include <QEvent>
#include <QSlider>

FocusedWheel::FocusedWheel(QWidget *window)
    : QObject(window)
{
    // Sliders, not every QAbstractSlider: a scroll bar scrolls under the wheel wherever it is.
    QList<QWidget *> controls;
    for (QComboBox *popup : window->findChildren<QComboBox *>())
        controls.append(popup);
    for (QSlider *slider : window->findChildren<QSlider *>())
        controls.append(slider);
    for (QWidget *control : std::as_const(controls)) {
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(this);
    }
}

bool FocusedWheel::eventFilter(QObject *watched, QEvent *event)
{
    // Qt turns a popup or a slider under the wheel whether it has the focus or not.
    if (event->type() == QEvent::Wheel && !static_cast<QWidget *>(watched)->hasFocus()) {
        event->ignore();
        return true;
    }
    return false;
}
