#pragma once

#include "EdgeAnchors.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSize>

class QWidget;

// Keeps the controls of a window laid out by position at their distances to the window's edges,
// as their anchors say, whenever the window is resized. Made by the window, as its child.
class AnchoredControls : public QObject
{
public:
    using Anchoring = QPair<QWidget *, EdgeAnchors>;

    // The controls' geometry as it stands is taken to be their place at the window's size now.
    AnchoredControls(QWidget *window, const QList<Anchoring> &controls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QList<Anchoring> m_controls;
    QSize m_size;
};
