#pragma once

#include <QImage>
#include <QString>

// A sheet to look at the pictures as written: each file read back from `folder` and enlarged,
// the markers also on the timeline's ruler with their white removed, the tool buttons as a
// palette at their real size, and the splash at its real size.
QImage contactSheet(const QString &folder);
