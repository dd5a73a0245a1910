/*
 * Keeps the controls with their anchors and the holder's last size; follow() moves each control by
 * the change in size, then stores the new size.
 */
#include "AnchoredControls.h"

#include <QWidget>

AnchoredControls::AnchoredControls(QSize size, QList<Control> controls)
    : m_controls(std::move(controls))
    , m_size(size)
{
}

void AnchoredControls::follow(QSize newSize)
{
    for (const auto &[control, anchors] : std::as_const(m_controls))
        control->setGeometry(anchors.follow(control->geometry(), m_size, newSize));
    m_size = newSize;
}
