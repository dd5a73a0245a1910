#include "AnchoredControls.h"

#include <QEvent>
#include <QWidget>

AnchoredControls::AnchoredControls(QWidget *window, const QList<Anchoring> &controls)
    : QObject(window)
    , m_window(window)
    , m_controls(controls)
    , m_size(window->size())
{
    window->installEventFilter(this);
}

bool AnchoredControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        const QSize size = m_window->size();
        for (const auto &[control, anchors] : std::as_const(m_controls))
            control->setGeometry(anchors.follow(control->geometry(), m_size, size));
        m_size = size;
    }
    return QObject::eventFilter(watched, event);
}
