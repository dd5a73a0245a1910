#pragma once

#include "app/wndTimeLine.h"

#include <QApplication>
#include <QList>

// The project windows that are shown now, in the order the application lists its windows.
inline QList<wndTimeLine *> projectWindows()
{
    QList<wndTimeLine *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<wndTimeLine *>(widget); window && window->isVisible())
            windows.append(window);
    }
    return windows;
}
