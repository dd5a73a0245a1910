// Compiled against lumivox_core alone; it must fail to find the widget headers.
#include <QWidget>

int probe()
{
    return sizeof(QWidget);
}
