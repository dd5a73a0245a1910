/*
 * Splits typed server text into host and port, and checks port numbers.
 */
#include "EngineAddress.h"

#include "platform/NumberText.h"

EngineAddress EngineAddress::fromServerText(const QString &text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return { text, std::nullopt };
    const QStringView rest = QStringView(text).mid(colon + 1);
    // For "box:8080" no second ':' is found and left(-1) keeps all of "8080"; for "box:8080:x" the
    // port text is again "8080".
    return { text.left(colon), portFromText(rest.left(rest.indexOf(u':'))) };
}

std::optional<quint16> EngineAddress::portFromText(QStringView text)
{
    const int number = toInt32(Val(text));
    if (number < 1 || number > 65535)
        return std::nullopt;
    return quint16(number);
}
