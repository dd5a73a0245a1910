#include "EngineReply.h"

#include "platform/NumberText.h"

#include <QList>

EngineReply EngineReply::decode(const QByteArray &reply)
{
    // Split on the two-byte separator itself, so that a lone ':' stays inside its field.
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = reply.indexOf("::", from);
        if (at < 0) {
            parts.append(reply.mid(from));
            break;
        }
        parts.append(reply.mid(from, at - from));
        from = at + 2;
    }
    const auto field
        = [&parts](int n) { return n <= parts.size() ? parts.at(n - 1) : QByteArray(); };

    EngineReply result;
    result.accepted = field(2) == "OK";
    result.fps = toInt32(Val(QString::fromUtf8(field(3))));
    result.state = stateText(field(4));
    result.runTime = Val(QString::fromUtf8(field(5)));
    return result;
}

std::optional<QString> EngineReply::stateText(const QByteArray &code)
{
    if (code == "0")
        return QStringLiteral("Play");
    if (code == "1")
        return QStringLiteral("Pause");
    if (code == "2")
        return QStringLiteral("Rewind");
    if (code == "3")
        return QStringLiteral("Fast Forward");
    return std::nullopt;
}
