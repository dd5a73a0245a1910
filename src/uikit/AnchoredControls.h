#pragma once

#include "EdgeAnchors.h"

#include <QList>
#include <QPair>
#include <QSize>

class QWidget;

// The controls of a window or pane that keep their distances to chosen edges of it: whenever it
// is resized, each moves or stretches from where it stands by the change of its size.
class AnchoredControls
{
public:
    using Control = QPair<QWidget *, EdgeAnchors>;

    AnchoredControls() = default;
    // The controls as they stand for the holder's present size.
    AnchoredControls(QSize size, QList<Control> controls);

    void follow(QSize newSize);

private:
    QList<Control> m_controls;
    QSize m_size;
};
