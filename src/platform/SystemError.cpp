/*
 * Turns an errno code into the system's message, in the local encoding.
 */
#include "SystemError.h"

#include <cstring>

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}
