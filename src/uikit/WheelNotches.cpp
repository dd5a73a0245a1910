#include "WheelNotches.h"

#include <QtGlobal>

int WheelNotches::take(int angleDelta)
{
    if ((angleDelta > 0 && m_remainder < 0) || (angleDelta < 0 && m_remainder > 0))
        m_remainder = 0;
    // In 64 bits: a movement near the int range plus the remainder would overflow.
    const qint64 total = qint64(m_remainder) + angleDelta;
    const qint64 notches = total / Notch;
    m_remainder = int(total - notches * Notch);
    return int(notches);
}
